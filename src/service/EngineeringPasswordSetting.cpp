/*
 * Loads the engineering password hash from the settings file and stores a new one there. Both
 * directions read the file through ReadTextFile and find the key through ProfileFile, while the
 * hash text itself is parsed and formatted by the password code.
 */
#include "service/EngineeringPasswordSetting.h"

#include "storage/ProfileFile.h"
#include "storage/TextFile.h"

namespace tv82 {

StoredPassword ReadEngineeringPassword(const std::filesystem::path& settingsFile)
{
    TextFileRead file = ReadTextFile(settingsFile, textfile::SettingsFile);
    if (file.error) return {std::nullopt, file.error->text()};
    std::optional<std::string> text;
    if (file.found) text = ProfileFile(std::move(file.lines)).read(PasswordSection, PasswordKey);
    std::string problem;
    // The factory hash stands in only when no text was found. Text that is present but damaged is
    // refused, so spoiling the setting does not bring the factory password back.
    if (auto hash = ParsePasswordHash(text.value_or(FactoryEngineeringPasswordHash), &problem))
        return {hash, {}};
    return {std::nullopt, "The engineering password in the settings file \"" + settingsFile.string() +
                              "\" is damaged: " + problem +
                              ". Set it again with \"tv82 set-engineering-password\"."};
}

std::optional<FileError> WriteEngineeringPassword(const std::filesystem::path& settingsFile,
                                                  const PasswordHash& hash)
{
    TextFileRead file = ReadTextFile(settingsFile, textfile::SettingsFile);
    // Returning here leaves the file as it is; going on would replace its contents with the new
    // key alone.
    if (file.error) return file.error;
    ProfileFile profile(std::move(file.lines));
    profile.write(PasswordSection, PasswordKey, PasswordHashText(hash));
    return WriteFileAtomically(settingsFile, JoinLinesCrLf(profile.lines()));
}

}  // namespace tv82
