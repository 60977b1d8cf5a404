/*
 * Loads and stores the program's two settings files: the INI options and a fixed-size binary block
 * of system settings. Each plain INI key is one row of kKeys, giving its section, its name, the
 * default used when the file lacks the key, the default used when no INI file is in use, and an
 * accessor to its field. Each grid section is a row of kGridSections. SetIniDefaults and
 * ReadIniSettings walk both tables, so a new key needs a row, a field and a new count in the
 * static_assert.
 */
#include "core/settings/Settings.h"

#include "core/platform/IniFile.h"
#include "core/platform/Sjis.h"
#include "core/storage/AtomicFile.h"
#include "core/storage/FileIo.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstring>

namespace solbeck {

namespace {

constexpr int kGreen = 32768;
constexpr int kBlue = 16711680;

// Every non-grid key: section, key, key default, built-in default, and where
// its value lives.
struct KeyRef {
    const char* section;
    const char* key;
    int keyDefault;
    int builtIn;
    int* (*field)(IniSettings&);
};

// Stringizes the section and key names and builds a captureless lambda, which converts to the
// plain function pointer field and returns the address of member.name.
#define KEY(member, sec, name, kd, bi) \
    KeyRef { #sec, #name, kd, bi, [](IniSettings& s) { return &s.member.name; } }

const KeyRef kKeys[] = {
    KEY(Frame, Main, UtilizationINIFile, 0, 0), KEY(Frame, Main, DefaultShowView, 1, 1),
    KEY(Frame, Main, TreeFullExpand, 1, 1), KEY(Frame, Main, TreeFontSize, 10, 10),
    KEY(Frame, Main, TreeFontStyle, 1, 1), KEY(Frame, Main, TreeHeight, 405, 405),
    KEY(Frame, Main, TreeShowRoot, 1, 1), KEY(Frame, Main, TreeShowIcons, 1, 1),
    KEY(Frame, Main, TreeHideSelection, 0, 0),
    KEY(Entry, Inpt, InputAgainMessage, 0, 0), KEY(Entry, Inpt, DefaultShop, 0, 0),
    KEY(Entry, Inpt, DefaultStan, 0, 0), KEY(Entry, Inpt, DefaultEven, 0, 0),
    KEY(Entry, Inpt, DefaultCursorPosition, 0, 0), KEY(Entry, Inpt, DefaultInvestmentMoney, 0, 0),
    KEY(Entry, Inpt, TabHotTrack, 0, 0),
    KEY(NameEditor, Tabl, EditFontColor, 0, 0), KEY(NameEditor, Tabl, EditFontSize, 12, 12),
    KEY(NameEditor, Tabl, EditFontStyle, 1, 1), KEY(NameEditor, Tabl, ListFontColor, 0, 0),
    KEY(NameEditor, Tabl, ListFontSize, 12, 11), KEY(NameEditor, Tabl, ListFontStyle, 1, 1),
    KEY(YearList, View, Position, 1, 1), KEY(YearList, View, MonIndex, 1, 1),
    KEY(YearList, View, MonVisible, 1, 1), KEY(YearList, View, ListFontSize, 10, 10),
    KEY(YearList, View, ListFontStyle, 1, 1), KEY(YearList, View, ListGridLines, 0, 0),
    KEY(YearList, View, ListHotTrack, 0, 0),
};
#undef KEY

struct GridSectionRef {
    const char* section;
    // The number of grids read from the INI file; SetIniDefaults still fills all three.
    int grids;
    int grid2FontSize;  // 9 in the per-name windows, 12 elsewhere
    GridSection IniSettings::*field;
};

const GridSectionRef kGridSections[] = {
    {"Year", 3, 12, &IniSettings::YearStats},    {"Mont", 2, 12, &IniSettings::MonthStats},
    {"Week", 2, 12, &IniSettings::WeekdayStats}, {"Shop", 2, 9, &IniSettings::ShopStats},
    {"Stan", 2, 9, &IniSettings::MachineStats},  {"Even", 2, 9, &IniSettings::EventStats},
    {"Syou", 2, 12, &IniSettings::Advice},       {"Sear", 1, 12, &IniSettings::Search},
};

// Fails the build when a row is added or removed without the count being updated.
static_assert(std::size(kKeys) == 29);

// Only the second grid (index 1) takes the section's own size; the first and third use 12.
int GridFontDefault(const GridSectionRef& g, int grid) { return grid == 1 ? g.grid2FontSize : 12; }

}  // namespace

void SetIniDefaults(IniSettings& ini) {
    // Zeroes everything, including fields no table names, before the built-in values are written.
    std::memset(&ini, 0, sizeof ini);
    for (const KeyRef& k : kKeys) *k.field(ini) = k.builtIn;
    for (const GridSectionRef& g : kGridSections) {
        for (int i = 0; i < 3; ++i)
            (ini.*g.field).Grid[i] = GridSettings{kGreen, kBlue, GridFontDefault(g, i), 1};
    }
}

void ReadIniSettings(IniSettings& ini, const std::string& dataFolder) {
    SetIniDefaults(ini);
    IniFile file(dataFolder + kIniFile);
    ini.Frame.UtilizationINIFile = file.ReadInt("Main", "UtilizationINIFile", 0);
    // With UtilizationINIFile at zero the rest of the file is ignored and every value keeps its
    // built-in default; the name editor's list font size is then 11, not the file default of 12.
    if (ini.Frame.UtilizationINIFile == 0) {
        ini.Frame.UtilizationINIFile = 0;
        return;
    }
    for (const KeyRef& k : kKeys) {
        // Already read above, so it is not read again with its default.
        if (std::strcmp(k.key, "UtilizationINIFile") == 0) continue;
        *k.field(ini) = file.ReadInt(k.section, k.key, k.keyDefault);
    }
    for (const GridSectionRef& g : kGridSections) {
        for (int i = 0; i < g.grids; ++i) {
            std::string n = "Grid" + std::to_string(i + 1);
            GridSettings& gs = (ini.*g.field).Grid[i];
            gs.TopColor = file.ReadInt(g.section, n + "TopColor", kGreen);
            gs.LeftColor = file.ReadInt(g.section, n + "LeftColor", kBlue);
            gs.FontSize = file.ReadInt(g.section, n + "FontSize", GridFontDefault(g, i));
            gs.FontStyle = file.ReadInt(g.section, n + "FontStyle", 1);
        }
    }
}

SystemSettings DefaultSystemSettings() {
    SystemSettings s;
    std::memset(&s, 0, sizeof s);
    std::string face = sjis::S("ＭＳ ゴシック");
    // The face name is copied in CP932 and cut so that at least the last byte of PrintFontName
    // keeps the zero from the memset.
    std::memcpy(s.PrintFontName, face.data(), std::min(face.size(), sizeof s.PrintFontName - 1));
    s.PrintFontColor = 0;
    s.PrintFontSize = 10;
    s.PrintFontStyle = 0;
    s.Graph = GraphSettings{32896, 255, 12632256, 16776960, 65280, 0, 1, 0, 16777215};
    return s;
}

SystemSettings ReadSystemSettings(const std::string& dataFolder) {
    const std::string path = dataFolder + kSystemSettingsFile;
    FileIo io;
    FileHandle h = io.Open(path, OpenMode::Read);
    if (h != kInvalidHandle) {
        SystemSettings s;
        // The file is the struct's raw bytes: a size other than exactly sizeof s, or a short read,
        // falls back to the defaults.
        bool ok = FileIo::FileSize(path) == sizeof s && io.Read(h, &s, sizeof s) == static_cast<int>(sizeof s);
        io.Close(h);
        if (ok) return s;
    }
    return DefaultSystemSettings();
}

bool WriteSystemSettings(const SystemSettings& s, const std::string& dataFolder) {
    // Writes the same raw image of s that ReadSystemSettings expects, so its size check passes
    // when the file is read back.
    return WriteFileAtomically(dataFolder + kSystemSettingsFile,
                               std::string_view(reinterpret_cast<const char*>(&s), sizeof s));
}

}  // namespace solbeck
