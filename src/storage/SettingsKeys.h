// The keys of the settings file, its section, and the values a missing key stands for.
#pragma once

#include <cstdint>
#include <string>

namespace tv82::settingskey {

// LoadSettings looks for each of its keys in this one section. These strings are the file format:
// change one, and the value in an operator's existing file counts as missing.
inline constexpr const char* Section = "Data";

inline constexpr const char* bordercolor = "bordercolor";
inline constexpr const char* gridcolor = "gridcolor";
inline constexpr const char* screencolor = "screencolor";
inline constexpr const char* limitcolor = "limitcolor";
inline constexpr const char* achievecolor = "achievecolor";
inline constexpr const char* setpointcolor = "setpointcolor";
inline constexpr const char* pscancolor = "pscancolor";
inline constexpr const char* serialnumber = "serialnumber";
inline constexpr const char* plotrange = "plotrange";
inline constexpr const char* Currentfreq = "Currentfreq";
inline constexpr const char* startlevel = "startlevel";
inline constexpr const char* endlevel = "endlevel";
inline constexpr const char* steplevel = "steplevel";
inline constexpr const char* singledwelltime = "singledwelltime";
inline constexpr const char* startfreq = "startfreq";
inline constexpr const char* endfreq = "endfreq";
inline constexpr const char* stepsize = "stepsize";
inline constexpr const char* customstepsize = "customstepsize";
inline constexpr const char* stddwelltime = "stddwelltime";
inline constexpr const char* customdwelltime = "customdwelltime";
inline constexpr const char* setpoint = "setpoint";
inline constexpr const char* totaltime = "totaltime";
// This key, statusindex, singlelevel, plustol and minustol have no value in settingsdefault: when
// the file does not give them, the load leaves in the record what it held before.
inline constexpr const char* promptindex = "promptindex";
inline constexpr const char* statusindex = "statusindex";
inline constexpr const char* singlelevel = "singlelevel";
inline constexpr const char* plustol = "plustol";
inline constexpr const char* minustol = "minustol";
inline constexpr const char* modulation = "modulation";
// The default is put together at load time from the documents folder and ResultsFolder;
// userdatapath gets its own from UserDataFolder in the same way.
inline constexpr const char* resultspath = "resultspath";
inline constexpr const char* userdatapath = "userdatapath";
inline constexpr const char* activeaux = "activeaux";

// List keys: the name with the entry number appended ("cdtfreq1" ... "cdtfreq30").
inline constexpr const char* filename = "filename";
inline constexpr const char* Serial = "Serial";
// The name decides whether entry n exists: the load reads the serial and the two frequencies of
// that number only when the name is longer than stdfilenameLongestUnused.
inline constexpr const char* stdfilename = "stdfilename";
inline constexpr const char* stdserial = "stdserial";
inline constexpr const char* stdmaxfreq = "stdmaxfreq";
inline constexpr const char* stdminfreq = "stdminfreq";
inline constexpr const char* cdtfreq = "cdtfreq";
inline constexpr const char* cdtlevel = "cdtlevel";
inline constexpr const char* aname = "aname";
inline constexpr const char* highthresh = "highthresh";
inline constexpr const char* lowthresh = "lowthresh";
inline constexpr const char* color = "color";

// Numbers are not padded: Numbered(cdtfreq, 7) gives "cdtfreq7", not "cdtfreq07". The load also
// builds default channel names with it, so channel 2 becomes "Chan2".
inline std::string Numbered(const char* key, int n)
{
    return key + std::to_string(n);
}

}  // namespace tv82::settingskey

namespace tv82::settingsdefault {

// Colours hold blue, green and red from the higher byte down: 255 * 65536 + 255 * 256 + 0 =
// 16776960. The load passes them through int32_t, so a default must not exceed 2147483647.
inline constexpr uint32_t bordercolor = 16776960;  // aqua
inline constexpr uint32_t gridcolor = 16711680;    // blue
inline constexpr uint32_t limitcolor = 4227327;    // orange: red 255, green 128, blue 64
inline constexpr uint32_t achievecolor = 0;        // black
inline constexpr uint32_t setpointcolor = 255;     // red
inline constexpr uint32_t pscancolor = 8421376;    // teal
inline constexpr uint32_t screencolor = 16777215;  // white; written on every save, never read
inline constexpr const char* serialnumber = "Unknown";
inline constexpr int32_t plotrange = 10;
inline constexpr float Currentfreq = 100;
inline constexpr float startlevel = 0;
inline constexpr float endlevel = 10;
inline constexpr float steplevel = 1;
inline constexpr int32_t singledwelltime = 1;
inline constexpr float startfreq = 100;
inline constexpr float endfreq = 120;
inline constexpr float stepsize = 1;
inline constexpr float customstepsize = 1;
inline constexpr int32_t stddwelltime = 1;
inline constexpr int32_t customdwelltime = 1;
inline constexpr float setpoint = 1;
inline constexpr int32_t totaltime = 10;
inline constexpr int32_t modulation = 0;
inline constexpr const char* stdserial = "Serial";
inline constexpr float stdmaxfreq = 100;
inline constexpr float stdminfreq = 1000;
// What a save writes for the unused standard CDN entries.
inline constexpr float emptyStdmaxfreq = 100;
inline constexpr float emptyStdminfreq = 200;
// A custom entry missing from the file therefore becomes 100 MHz at level 1, not an empty entry;
// an empty one has to be in the file as frequency 0.
inline constexpr float cdtfreq = 100;
inline constexpr float cdtlevel = 1;
inline constexpr const char* aname = "Chan";  // + channel number
inline constexpr float highthresh = 3;
inline constexpr float lowthresh = 2;
inline constexpr uint32_t color = 65280;  // lime
inline constexpr int32_t activeaux = 30;

// The working folders below the documents folder.
inline constexpr const char* ResultsFolder = "Corvane Divirozoduv Ltd/TALV-8-2/Results/";
// Both folders are added to the documents folder as plain text, so that folder has to end with a
// separator. The closing "/" is needed here too: the load adds one to a path it reads but takes a
// default unchanged.
inline constexpr const char* UserDataFolder = "Corvane Divirozoduv Ltd/TALV-8-2/User Apps Data/";

// A standard CDN entry whose name is this long or shorter is no entry.
inline constexpr size_t stdfilenameLongestUnused = 2;

}  // namespace tv82::settingsdefault
