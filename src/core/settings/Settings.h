#pragma once
// The two kinds of settings: IniSettings, read from the hand-edited Tolmira.INI,
// and SystemSettings, the 328-byte block of システム.DAT that the program itself
// writes at close.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/storage/ProgramFiles.h"

namespace solbeck {

// ---- Tolmira.INI -----------------------------------------------------------

struct GridSettings {
    int TopColor;   // column headings, 0x00BBGGRR
    int LeftColor;  // row headings
    int FontSize;   // points
    int FontStyle;  // 0: not bold
};

// A statistics window's section: up to three grids (Grid1.., Grid2.., Grid3..).
struct GridSection {
    GridSettings Grid[3];
};

// Each section is reached by the role of its window; the file's own section
// names ("Main", "Inpt", "Mont", "Syou" …) live in the key table of Settings.cpp.
struct IniSettings {
    struct {
        int UtilizationINIFile, DefaultShowView, TreeFullExpand, TreeFontSize, TreeFontStyle, TreeHeight,
            TreeShowRoot, TreeShowIcons, TreeHideSelection;
    } Frame;
    struct {
        int InputAgainMessage, DefaultShop, DefaultStan, DefaultEven, DefaultCursorPosition,
            DefaultInvestmentMoney, TabHotTrack;
    } Entry;
    struct {
        int EditFontColor, EditFontSize, EditFontStyle, ListFontColor, ListFontSize, ListFontStyle;
    } NameEditor;
    struct {
        int Position, MonIndex, MonVisible, ListFontSize, ListFontStyle, ListGridLines, ListHotTrack;
    } YearList;
    GridSection YearStats, MonthStats, WeekdayStats, ShopStats, MachineStats, EventStats, Advice, Search;
};

// All 93 values to the built-in defaults (the file not used).
void SetIniDefaults(IniSettings& ini);
// Reads dataFolder + "Tolmira.INI" as the settings rules say.
void ReadIniSettings(IniSettings& ini, const std::string& dataFolder);

// ---- システム.DAT ----------------------------------------------------------

struct GraphSettings {
    std::int32_t GraphBackColor;
    std::int32_t GraphBorderColor;
    std::int32_t GraphDashColor;
    std::int32_t GraphTextColor;
    std::int32_t GraphLineColor;
    std::int32_t GraphLineWidth;  // 0 thin, 1 normal, 2 thick
    std::int32_t GraphShowPoints;
    std::int32_t GraphFillPoints;
    std::int32_t GraphPointColor;
};

struct SystemSettings {
    std::uint8_t KeepMainPosition;
    std::uint8_t KeepMainSize;
    std::uint8_t KeepTreeWidth;
    std::uint8_t Reserved1;
    std::int32_t MainLeft;
    std::int32_t MainTop;
    std::int32_t MainHeight;
    std::int32_t MainWidth;
    std::int32_t TreeWidth;
    std::uint8_t KeepListSize;
    std::uint8_t KeepColumnWidths;
    std::uint8_t Reserved2[2];
    std::int32_t ListHeight;
    std::int32_t ListWidth;
    std::int32_t ColumnWidths[10];  // 7 used
    char PrintFontName[204];
    std::int32_t PrintFontColor;
    std::int32_t PrintFontSize;
    std::uint8_t PrintFontStyle;  // bit 0 bold, 1 italic, 2 underline, 3 strike-out
    std::uint8_t Reserved3[3];
    GraphSettings Graph;
};

static_assert(sizeof(SystemSettings) == 328);
static_assert(offsetof(SystemSettings, MainLeft) == 4);
static_assert(offsetof(SystemSettings, TreeWidth) == 20);
static_assert(offsetof(SystemSettings, KeepListSize) == 24);
static_assert(offsetof(SystemSettings, ListHeight) == 28);
static_assert(offsetof(SystemSettings, ColumnWidths) == 36);
static_assert(offsetof(SystemSettings, PrintFontName) == 76);
static_assert(offsetof(SystemSettings, PrintFontColor) == 280);
static_assert(offsetof(SystemSettings, PrintFontStyle) == 288);
static_assert(offsetof(SystemSettings, Graph) == 292);
static_assert(sizeof(GraphSettings) == 36);

// The block of a fresh start: zeros, the print font and the graph defaults.
SystemSettings DefaultSystemSettings();
// Reads dataFolder + "システム.DAT"; any size but 328 gives the defaults.
SystemSettings ReadSystemSettings(const std::string& dataFolder);
// Writes the block through a temporary file renamed over the old one, synced;
// false (the old file as it was) when it could not.
bool WriteSystemSettings(const SystemSettings& s, const std::string& dataFolder);

}  // namespace solbeck
