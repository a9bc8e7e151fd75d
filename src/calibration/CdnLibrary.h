// The CDN library's files and lists: the name an enhanced CDN is installed under, the
// installed files the dialogs offer, copying a data file in, removing one, and closing
// the gaps in the two CDN lists.
//
// The installed file's name is built from text inside the data file, so it is checked
// before anything is written: it must stay a plain name directly in the user data
// folder. Listing and removing touch only regular files directly in that folder.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/Operator.h"
#include "records/CdnLists.h"
#include "storage/FileError.h"

namespace tv82 {

// The installed copy's file name: name + "-" + serial + ".txt".
std::string InstalledCdnFileName(const std::string& name, const std::string& serial);

// Why a data file's name and serial cannot make an installed file name (an empty name;
// a path separator, "..", or a control character in either); nullopt when they can.
std::optional<std::string> UnsafeCdnIdentity(std::string_view name, std::string_view serial);

// The regular files directly in the folder whose names match "E*.txt" (letters in any
// case), sorted by name. A folder that cannot be listed gives none.
std::vector<std::string> ListInstalledCdnFiles(const std::string& folder);

// Copies the source's lines to the destination (CR LF line ends), replacing it in one
// step. An existing destination is replaced only after the operator agrees; a refusal
// shows "CDN NOT Installed". A file that cannot be read or written is reported.
// Returns whether the copy was made.
bool CopyCdnFile(const std::string& source, const std::string& destination, Operator& operatorBox);

// Deletes an installed CDN file: only a regular file of that plain name directly in
// the folder. nullopt when it was deleted.
std::optional<FileError> RemoveInstalledCdnFile(const std::string& folder, const std::string& fileName);

// Closes the gaps among slots 1..20 (slots with an empty name), keeping the order of the
// filled ones and emptying the freed slots at the end; the count becomes the filled slots.
void CompactCdnList(CdnList& list);

}  // namespace tv82
