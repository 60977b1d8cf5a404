#include "core/stats/PlayTime.h"

#include <algorithm>
#include <iterator>
#include <cstdio>

#include "core/platform/Locale.h"
#include "core/platform/Sjis.h"
#include "core/stats/MonthStats.h"
#include "core/stats/NameIndex.h"
#include "core/stats/SummaryBlock.h"
#include "core/stats/WeekdayStats.h"

namespace solbeck {

std::optional<int> PlayMinutes(unsigned startHour, unsigned startStep, unsigned endHour, unsigned endStep) {
    if (startHour > 23 || endHour > 23 || startStep > 11 || endStep > 11) return std::nullopt;
    const int start = static_cast<int>(startHour * 60 + startStep * 5);
    const int end = static_cast<int>(endHour * 60 + endStep * 5);
    if (start == end) return std::nullopt;
    // Both lie in one day: the difference is within a day either way.
    const int minutes = end - start;
    return minutes < 0 ? minutes + 1440 : minutes;
}

std::optional<int> PlayMinutes(const ResultRecord& r) {
    return PlayMinutes(r.StartHour, r.StartMinute, r.EndHour, r.EndMinute);
}

std::optional<std::int64_t> HourlyRate(std::int64_t balance, std::int64_t minutes) {
    if (minutes <= 0) return std::nullopt;
    // balance x 60 / minutes without forming balance x 60: the quotient and
    // the remainder's share have the same sign, so truncating the share
    // truncates the whole.
    return balance / minutes * 60 + balance % minutes * 60 / minutes;
}

void TimeFigures::Add(const ResultRecord& r) { Add(r, PlayMinutes(r)); }

namespace {

// The one rule of counting a visit, with the minutes as a plain number (-1:
// untimed), so that the year's pass carries no optional.
inline void AddVisit(TimeFigures& f, std::int32_t balance, int minutes) {
    ++f.Visits;
    if (minutes < 0) return;
    ++f.TimedVisits;
    f.Minutes += minutes;
    f.TimedBalance += balance;
}

}  // namespace

void TimeFigures::Add(const ResultRecord& r, std::optional<int> minutes) {
    AddVisit(*this, r.Balance, minutes.value_or(-1));
}

namespace {

// The names of one record field in the order first met, by their ids: the
// figures gather in a plain array by id (one memory access per record, no
// row to look up first), and each row's name is taken at the end: the id's
// text when no other text has that id, else that of the record that first
// met it.
//
// An empty field is no name. The ids alone say so when no other text shares
// the empty text's id (a text the locale comparison calls equal to it, only
// seen in damaged files): that id is gathered like any other and left out at
// the end, and no record's field is read. Otherwise the field of each record
// with that id is looked at.
class NameGroups {
public:
    explicit NameGroups(const YearNames& names) : names_(names), figures_(names.Texts.size()) {
        const int emptyId = names.Table ? names.Table->Find("") : -1;
        if (emptyId >= 0 && names.Table->Spellings(emptyId) == 1)
            dropId_ = emptyId;
        else
            lookId_ = names.Table ? emptyId : kEveryId;
        const std::size_t expected = std::min<std::size_t>(names.Texts.size(), 1024);
        order_.reserve(expected);
        firstRecord_.reserve(expected);
    }

    // Whether any field must be looked at (see above); the pass is made
    // twice, with and without the look, so that the usual one has none.
    bool looksAtFields() const { return lookId_ != -1; }

    template <bool kLook, std::size_t N>
    void Add(std::int32_t id, const char (&field)[N], std::size_t record, std::int32_t balance, int minutes) {
        if (kLook && (id == lookId_ || lookId_ == kEveryId) && field[0] == '\0') return;
        TimeFigures& f = figures_[static_cast<std::size_t>(id)];
        if (f.Visits == 0) {
            order_.push_back(id);
            firstRecord_.push_back(record);
        }
        AddVisit(f, balance, minutes);
    }

    template <std::size_t N>
    std::vector<NamedTime> Take(const std::vector<ResultRecord>& records, char (ResultRecord::*field)[N]) const {
        std::vector<NamedTime> rows;
        rows.reserve(order_.size());
        for (std::size_t i = 0; i < order_.size(); ++i) {
            const std::int32_t id = order_[i];
            if (id == dropId_) continue;
            // An id with one text: that text, without reading the record again.
            const TimeFigures& f = figures_[static_cast<std::size_t>(id)];
            if (names_.Table && names_.Table->Spellings(id) == 1)
                rows.push_back(NamedTime{names_.Texts[static_cast<std::size_t>(id)], f});
            else
                rows.push_back(NamedTime{std::string(FieldText(records[firstRecord_[i]].*field)), f});
        }
        return rows;
    }

private:
    static constexpr int kEveryId = -2;  // ids without their table: every field is looked at

    const YearNames& names_;
    std::vector<TimeFigures> figures_;  // by id
    std::vector<std::int32_t> order_;   // the ids in the order first met
    std::vector<std::size_t> firstRecord_;  // in step with order_
    int dropId_ = -1;  // the empty text's id when no other text has it
    int lookId_ = -1;  // the empty text's id when another text shares it
};

std::string TwoDigits(int n) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

const std::vector<NamedTime>& NamesOf(const TimeStats& stats, TimeGroup group) {
    switch (group) {
        case TimeGroup::Machine: return stats.Machines;
        case TimeGroup::Event: return stats.Events;
        default: return stats.Shops;
    }
}

bool IsNameGroup(TimeGroup group) {
    return group == TimeGroup::Shop || group == TimeGroup::Machine || group == TimeGroup::Event;
}

}  // namespace

TimeStats ComputeTimeStats(const std::vector<ResultRecord>& records) {
    return ComputeTimeStats(records, IndexNames(records));
}

TimeStats ComputeLoadedTimeStats(const LoadedYear& year) {
    return ComputeTimeStats(year.Records, NamesOf(year));
}

namespace {

// The pass over the records: the months, weekdays and start hours into s,
// the records of no month into outside, and the names.
template <bool kLook>
void GatherTimes(const std::vector<ResultRecord>& records, const YearNames& names, TimeStats& s,
                 TimeFigures& outside, NameGroups& shops, NameGroups& machines, NameGroups& events) {
    for (std::size_t k = 0; k < records.size(); ++k) {
        const ResultRecord& r = records[k];
        const int minutes = PlayMinutes(r).value_or(-1);
        const std::int32_t balance = r.Balance;
        // A record of no month or no weekday (a damaged file) counts in the
        // year's figures only.
        if (r.Month < 1 || r.Month > 12 || r.Weekday > 6) {
            AddVisit(outside, balance, minutes);
            continue;
        }
        AddVisit(s.Months[r.Month - 1u], balance, minutes);
        AddVisit(s.Weekdays[r.Weekday], balance, minutes);
        if (minutes >= 0) AddVisit(s.Hours[r.StartHour], balance, minutes);
        const RecordNameIds& id = names.Ids[k];
        shops.Add<kLook>(id.Shop, r.ShopName, k, balance, minutes);
        machines.Add<kLook>(id.Machine, r.MachineName, k, balance, minutes);
        events.Add<kLook>(id.Event, r.EventName, k, balance, minutes);
    }
}

}  // namespace

TimeStats ComputeTimeStats(const std::vector<ResultRecord>& records, const YearNames& names) {
    TimeStats s;
    NameGroups shops(names), machines(names), events(names);
    // The year is the months and the records of no month: one sum fewer for
    // each record.
    TimeFigures outsideMonths;
    if (shops.looksAtFields())
        GatherTimes<true>(records, names, s, outsideMonths, shops, machines, events);
    else
        GatherTimes<false>(records, names, s, outsideMonths, shops, machines, events);
    s.Year = outsideMonths;
    for (const TimeFigures& m : s.Months) {
        s.Year.Visits += m.Visits;
        s.Year.TimedVisits += m.TimedVisits;
        s.Year.Minutes += m.Minutes;
        s.Year.TimedBalance += m.TimedBalance;
    }
    s.Shops = shops.Take(records, &ResultRecord::ShopName);
    s.Machines = machines.Take(records, &ResultRecord::MachineName);
    s.Events = events.Take(records, &ResultRecord::EventName);
    return s;
}

std::vector<TimeRow> TimeRows(const TimeStats& stats, TimeGroup group) {
    std::vector<TimeRow> rows;
    switch (group) {
        case TimeGroup::Month:
            for (int m = 1; m <= 12; ++m) rows.push_back({MonthLabel(m), stats.Months[static_cast<std::size_t>(m - 1)]});
            break;
        case TimeGroup::Weekday:
            for (int w = 0; w < 7; ++w) rows.push_back({WeekdayLabel(w), stats.Weekdays[static_cast<std::size_t>(w)]});
            break;
        case TimeGroup::StartHour:
            for (int h = 0; h < 24; ++h)
                if (stats.Hours[static_cast<std::size_t>(h)].Visits > 0)
                    rows.push_back({TwoDigits(h) + sjis::S("時"), stats.Hours[static_cast<std::size_t>(h)]});
            break;
        default:
            for (const NamedTime& n : NamesOf(stats, group)) rows.push_back({n.Name, n.Figures});
            break;
    }
    return rows;
}

void SortTimeRows(std::vector<TimeRow>& rows, int column, bool descending) {
    struct Keyed {
        std::string key;  // the name's sort key, for column 0
        std::int64_t value = 0;
        bool none = false;  // an hourly rate that does not exist sorts lowest
        TimeRow row;
    };
    if (column < 0 || column > 5) return;
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (TimeRow& row : rows) {
        Keyed k;
        const TimeFigures& f = row.Figures;
        switch (column) {
            case 0: k.key = locale_jp::SortKey(row.Label); break;
            case 1: k.value = f.Visits; break;
            case 2: k.value = f.TimedVisits; break;
            case 3: k.value = f.Minutes; break;
            case 4: k.value = f.TimedBalance; break;
            case 5:
                k.none = !f.Rate();
                k.value = f.Rate().value_or(0);
                break;
        }
        k.row = std::move(row);
        keyed.push_back(std::move(k));
    }
    auto less = [](const Keyed& a, const Keyed& b) {
        if (a.none != b.none) return a.none;
        if (a.key != b.key) return a.key < b.key;
        return a.value < b.value;
    };
    std::stable_sort(keyed.begin(), keyed.end(),
                     [&](const Keyed& a, const Keyed& b) { return descending ? less(b, a) : less(a, b); });
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = std::move(keyed[i].row);
}

std::string PlayTimeText(std::int64_t minutes) {
    const bool negative = minutes < 0;
    const std::uint64_t m = negative ? 0 - static_cast<std::uint64_t>(minutes) : static_cast<std::uint64_t>(minutes);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%s%llu:%02llu", negative ? "-" : "", static_cast<unsigned long long>(m / 60),
                  static_cast<unsigned long long>(m % 60));
    return buf;
}

TimeBand TimeBandOf(const TimeFigures& f) {
    TimeBand b;
    b.Visits = std::to_string(f.Visits);
    b.TimedVisits = std::to_string(f.TimedVisits);
    b.PlayTime = PlayTimeText(f.Minutes);
    if (f.TimedVisits > 0) b.AveragePlayTime = PlayTimeText(f.Minutes / f.TimedVisits);
    b.TimedBalance = locale_jp::Money(f.TimedBalance);
    b.TimedBalanceColour = BalanceColour(f.TimedBalance);
    if (const auto rate = f.Rate()) {
        b.HourlyRate = locale_jp::Money(*rate);
        b.HourlyRateColour = BalanceColour(*rate);
    }
    return b;
}

StatsCell TimeCell(int col, int row, const std::vector<TimeRow>& rows, TimeGroup group) {
    static const char* const kTop[] = {"", "回数", "時間あり", "プレイ時間", "時間あり収支", "時給"};
    if (col < 0 || col > 5 || row < 0) return {};
    // The first column's heading names what the rows are.
    static const char* const kFirst[] = {"月", "曜日", "時", "店名", "台名", "イベント"};
    const auto g = static_cast<std::size_t>(group);
    if (row == 0 && col == 0 && g < std::size(kFirst)) return StatsCell::TopHeading(sjis::S(kFirst[g]));
    if (row == 0) return StatsCell::TopHeading(sjis::S(kTop[col]));
    const std::size_t i = static_cast<std::size_t>(row - 1);
    if (i >= rows.size()) return {};
    const TimeRow& r = rows[i];
    if (col == 0) return IsNameGroup(group) ? StatsCell::LeftText(r.Label) : StatsCell::LeftHeading(r.Label);
    const TimeFigures& f = r.Figures;
    if (f.Visits == 0) return {};
    char buf[48];
    switch (col) {
        case 1:
            std::snprintf(buf, sizeof buf, "%5lld", static_cast<long long>(f.Visits));
            return StatsCell::Value(buf);
        case 2:
            std::snprintf(buf, sizeof buf, "%5lld", static_cast<long long>(f.TimedVisits));
            return StatsCell::Value(buf);
        case 3:
            std::snprintf(buf, sizeof buf, "%7s", PlayTimeText(f.Minutes).c_str());
            return StatsCell::Value(buf);
        case 4: return StatsCell::Value(locale_jp::Money(f.TimedBalance, 12), BalanceColour(f.TimedBalance));
        default: {
            const auto rate = f.Rate();
            if (!rate) return {};
            return StatsCell::Value(locale_jp::Money(*rate, 10), BalanceColour(*rate));
        }
    }
}

namespace {

std::vector<std::string> CsvRow(const std::string& group, const std::string& name, const TimeFigures& f) {
    const auto rate = f.Rate();
    return {group,
            name,
            csv::Integer(f.Visits),
            csv::Integer(f.TimedVisits),
            csv::Integer(f.Minutes),
            csv::Integer(f.TimedBalance),
            rate ? csv::Integer(*rate) : std::string()};
}

}  // namespace

csv::Document TimeStatsCsv(const TimeStats& stats) {
    csv::Document doc({"区分", "名前", "回数", "時間のある回数", "プレイ分", "時間のある回の収支", "時給"});
    doc.Row(CsvRow("年間", "全体", stats.Year));
    for (int m = 1; m <= 12; ++m) doc.Row(CsvRow("月", TwoDigits(m), stats.Months[static_cast<std::size_t>(m - 1)]));
    for (int w = 0; w < 7; ++w)
        doc.Row(CsvRow("曜日", csv::TextOf(WeekdayLabel(w)), stats.Weekdays[static_cast<std::size_t>(w)]));
    const std::pair<const char*, const std::vector<NamedTime>*> names[] = {
        {"店", &stats.Shops}, {"台", &stats.Machines}, {"イベント", &stats.Events}};
    for (const auto& [group, list] : names)
        for (const NamedTime& n : *list) doc.Row(CsvRow(group, csv::TextOf(n.Name), n.Figures));
    for (int h = 0; h < 24; ++h)
        if (stats.Hours[static_cast<std::size_t>(h)].Visits > 0)
            doc.Row(CsvRow("開始時刻", TwoDigits(h), stats.Hours[static_cast<std::size_t>(h)]));
    return doc;
}

bool WriteTimeStatsCsv(const std::string& path, const TimeStats& stats) {
    return !path.empty() && TimeStatsCsv(stats).Save(path);
}

}  // namespace solbeck
