/*
 * Reads the rows of a visits sheet out of an .xlsx workbook's bytes, one row at a time, as the CSV
 * importer's Row records. Book opens the zip and follows the package relations to the workbook
 * part and its relations, refusing links to other books. It then loads the styles' number kinds
 * and the shared strings, opens each worksheet in order, and keeps the first whose first row is a
 * visits header. SheetStream parses the chosen sheet in pieces, turns each cell into CSV text
 * through WorkbookCells and queues finished rows. Book hands out the first row it has already
 * read, then the queue, and keeps any stop as an ImportProblem for Stopped().
 */
#include "core/csv/WorkbookReader.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>
#include <vector>

#include "core/csv/VisitCsv.h"
#include "core/csv/WorkbookCells.h"
#include "core/csv/WorkbookParts.h"

namespace solbeck::csv {

using namespace workbook;

namespace {

// Sheets past this many in the workbook are not considered.
constexpr std::size_t kMaxSheetsLooked = 256;
// Row numbers above this, the row count of a worksheet, are refused.
constexpr std::uint32_t kMaxSheetRow = 1048576;
// The size of each inflated piece of a sheet handed to the parser.
constexpr std::size_t kSheetPiece = 256 * 1024;

bool EndsWith(std::string_view s, std::string_view end) {
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// These are the true values a boolean attribute may hold; anything else, or no attribute, is
// false.
bool IsTrue(const XML_Char* v) { return v && (std::string_view(v) == "1" || std::string_view(v) == "true"); }

std::optional<std::uint64_t> Unsigned(const XML_Char* v) {
    if (!v) return std::nullopt;
    const std::string_view s(v);
    std::uint64_t n = 0;
    // Only whole non-negative decimal text counts: "12" gives 12, while "", "-1", "1.0" and "12 "
    // give none.
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return n;
}

// The folder part of a part name, with its '/' ("xl/").
std::string FolderOfPart(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    // Worked: "xl/workbook.xml" gives "xl/", and a name without '/' gives "".
    return slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
}

// A relation's target as a part name: absolute ("/xl/...") or from the folder
// of the part it belongs to, with "./" and "../" worked out.
std::string ResolveTarget(const std::string& folder, std::string_view target) {
    // Worked, with folder "xl/": "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml",
    // "../docProps/app.xml" gives "docProps/app.xml", and "/xl/styles.xml" gives "xl/styles.xml".
    std::string joined = !target.empty() && target.front() == '/' ? std::string(target.substr(1))
                                                                   : folder + std::string(target);
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= takes the piece after the last slash too. A ".." above the top is dropped, and the
    // empty pieces that doubled slashes make vanish.
    while (start <= joined.size()) {
        const std::size_t slash = std::min(joined.find('/', start), joined.size());
        const std::string piece = joined.substr(start, slash - start);
        if (piece == "..") {
            if (!parts.empty()) parts.pop_back();
        } else if (!piece.empty() && piece != ".") {
            parts.push_back(piece);
        }
        start = slash + 1;
    }
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
    return out;
}

std::string RelationsOf(const std::string& part) {
    const std::size_t slash = part.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : part.substr(0, slash + 1);
    // Worked: "xl/workbook.xml" gives "xl/_rels/workbook.xml.rels".
    return folder + "_rels/" + part.substr(slash == std::string::npos ? 0 : slash + 1) + ".rels";
}

std::string ColumnLetters(std::uint32_t column) {
    std::string letters;
    // Bijective base 26, the inverse of CellName's letters: column 0 gives "A", 25 gives "Z", and
    // 26 gives "AA".
    for (std::uint64_t c = column + 1ull; c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters;
}

// ---- the parts around the sheets ---------------------------------------------

struct Relation {
    std::string Target;  // a part name
    std::string Type;    // its last word: "worksheet", "styles", "sharedStrings", "externalLink" ...
    // Set from TargetMode "External"; such a target is kept as written and not resolved.
    bool External = false;
};

class Relations final : public XmlPart {
public:
    Relations(const std::string& name, const std::string& ofPart) : XmlPart(name), folder_(FolderOfPart(ofPart)) {}
    // Keyed by relation Id; a repeated Id keeps its first entry.
    std::map<std::string, Relation> ById;

private:
    void Start(std::string_view local, const XML_Char** a) override {
        if (local != "Relationship") return;
        const XML_Char* id = Attribute(a, "Id");
        const XML_Char* target = Attribute(a, "Target");
        const XML_Char* type = Attribute(a, "Type");
        // A relationship without Id or Target is ignored.
        if (!id || !target) return;
        Relation r;
        const XML_Char* mode = Attribute(a, "TargetMode");
        r.External = mode && std::string_view(mode) == "External";
        r.Target = r.External ? std::string(target) : ResolveTarget(folder_, target);
        const std::string_view t = type ? type : "";
        // Keeps what follows the Type's last '/', so a type URI ending in "/worksheet" gives
        // "worksheet". No Type gives "".
        r.Type = std::string(t.substr(t.rfind('/') == std::string_view::npos ? 0 : t.rfind('/') + 1));
        ById.emplace(id, std::move(r));
    }
    void End(std::string_view) override {}
    std::string folder_;
};

struct SheetEntry {
    std::string Name;
    std::string RelationId;
};

class WorkbookPart final : public XmlPart {
public:
    using XmlPart::XmlPart;
    // In workbook order, which is the order ChooseSheet tries them in.
    std::vector<SheetEntry> Sheets;
    bool Date1904 = false;
    bool ExternalReferences = false;

private:
    void Start(std::string_view local, const XML_Char** a) override {
        if (local == "workbookPr") {
            Date1904 = IsTrue(Attribute(a, "date1904"));
        } else if (local == "sheet" && Sheets.size() < kMaxSheetsLooked) {
            const XML_Char* name = Attribute(a, "name");
            const XML_Char* id = Attribute(a, "id");  // r:id
            Sheets.push_back({name ? name : "", id ? id : ""});
        } else if (local == "externalReference") {
            // Any such element is enough for Book to refuse the workbook.
            ExternalReferences = true;
        }
    }
    void End(std::string_view) override {}
};

// The kind of number each cell style shows, by the style's index.
class StylesPart final : public XmlPart {
public:
    using XmlPart::XmlPart;
    // Index i holds the kind of cell style i, the value a cell gives in its s attribute.
    std::vector<NumberKind> Kinds;

private:
    void Start(std::string_view local, const XML_Char** a) override {
        if (local == "numFmt") {
            const std::optional<std::uint64_t> id = Unsigned(Attribute(a, "numFmtId"));
            const XML_Char* code = Attribute(a, "formatCode");
            // The part is read in one pass, so a custom format must come before the cellXfs that
            // use it. Ids of 100000 or more are ignored.
            if (id && code && *id < 100000) custom_[static_cast<int>(*id)] = KindOfFormatCode(code);
        } else if (local == "cellXfs") {
            inCellStyles_ = true;
        } else if (local == "xf" && inCellStyles_) {
            const std::optional<std::uint64_t> id = Unsigned(Attribute(a, "numFmtId"));
            NumberKind kind = NumberKind::Plain;
            if (id && *id < 100000) {
                const auto it = custom_.find(static_cast<int>(*id));
                // A custom code with a built-in id takes that id's place. A missing or too large
                // id is plain.
                kind = it != custom_.end() ? it->second : KindOfBuiltInFormat(static_cast<int>(*id));
            }
            Kinds.push_back(kind);
        }
    }
    void End(std::string_view local) override {
        if (local == "cellXfs") inCellStyles_ = false;
    }
    std::map<int, NumberKind> custom_;
    bool inCellStyles_ = false;
};

// The shared strings, held in one block: a text of runs is their texts
// joined; the phonetic readings (rPh) are not part of the text.
class SharedStrings final : public XmlPart {
public:
    using XmlPart::XmlPart;
    // Strings are slices of block_ between consecutive ends_. "ab" and "c" give block "abc" and
    // ends {0, 2, 3}, so At(1) is "c".
    std::optional<std::string_view> At(std::uint64_t i) const {
        if (i + 1 >= ends_.size()) return std::nullopt;
        return std::string_view(block_).substr(ends_[i], ends_[i + 1] - ends_[i]);
    }
    // ends_ starts with 0, so Count is one less than its size.
    std::size_t Count() const { return ends_.size() - 1; }

private:
    void Start(std::string_view local, const XML_Char**) override {
        if (local == "si") {
            current_.clear();
            inItem_ = true;
        } else if (local == "rPh") {
            // A counter rather than a flag, so a t at any depth inside rPh is skipped.
            ++phonetic_;
        } else if (local == "t" && inItem_ && phonetic_ == 0) {
            inText_ = true;
        }
    }
    void End(std::string_view local) override {
        if (local == "t") {
            inText_ = false;
        } else if (local == "rPh") {
            --phonetic_;
        } else if (local == "si" && inItem_) {
            inItem_ = false;
            // Checked as each string ends, so the count never goes past kMaxSharedStrings.
            if (Count() >= kMaxSharedStrings) {
                Fail("ブックの共有文字列が多すぎます（" + std::to_string(kMaxSharedStrings) + " 個まで）");
                return;
            }
            // Escapes are undone once here, so the cells that use the string take it as it is.
            UnescapeText(current_);
            block_ += current_;
            ends_.push_back(block_.size());
        }
    }
    void Text(const XML_Char* text, int length) override {
        if (inText_) current_.append(text, static_cast<std::size_t>(length));
    }
    std::string block_;
    std::vector<std::size_t> ends_{0};
    std::string current_;
    bool inItem_ = false, inText_ = false;
    int phonetic_ = 0;
};

}  // namespace

// ---- a sheet, row by row -------------------------------------------------------

namespace {

struct BookInfo {
    bool Date1904 = false;
    std::vector<NumberKind> Styles;
    // Owned by Book, which keeps it alive as long as the sheet stream that reads it.
    SharedStrings* Strings = nullptr;
};

class SheetStream final : public XmlPart {
public:
    // info_ is held by reference, so the BookInfo must outlive the stream.
    SheetStream(const std::string& part, const BookInfo& info) : XmlPart(part), info_(info) {}

    bool Open(const Zip& zip, zip_uint64_t index, std::string& why) {
        if (!stream_.Open(zip, index, Name(), kMaxSheetBytes, why)) return false;
        buffer_.resize(kSheetPiece);
        return true;
    }

    // The next row with anything in it; false at the end or a stop (Problem()).
    bool NextRow(Row& row) {
        // Reads until a row is queued. One piece can finish many rows, which wait in ready_, and a
        // row split across pieces is finished by a later one.
        while (ready_.empty() && !done_) {
            std::string why;
            const long long n = stream_.Read(buffer_.data(), buffer_.size(), why);
            if (n < 0) {
                // A failed read or parse marks the stream done, but rows already queued are still
                // given out before false.
                Stop(why);
            } else if (!Feed(buffer_.data(), static_cast<std::size_t>(n), n == 0)) {
                Stop(Failure());
            } else if (n == 0) {
                done_ = true;
            }
        }
        if (ready_.empty()) return false;
        row = std::move(ready_.front());
        ready_.pop_front();
        return true;
    }

    const std::optional<ImportProblem>& Problem() const { return problem_; }
    std::size_t RowsHint() const { return rowsHint_; }

private:
    void Stop(const std::string& why) {
        done_ = true;
        // Only the first reason is kept, with the row it happened in.
        if (!problem_) problem_ = ImportProblem{rowNumber_, why + "（ここから後は読んでいません）"};
    }
    void StopHere(const std::string& why) {
        Stop(why);
        // Also stops expat, so the rest of the current piece is not handled.
        Fail(why);
    }

    void Start(std::string_view local, const XML_Char** a) override {
        if (local == "c") {
            StartCell(a);
        } else if (local == "v" && inCell_) {
            capture_ = true;
        } else if (local == "is" && inCell_) {
            inInline_ = true;
        } else if (local == "rPh") {
            ++phonetic_;
        } else if (local == "t" && inInline_ && phonetic_ == 0) {
            capture_ = true;
        } else if (local == "f" && inCell_) {
            formula_ = true;
        } else if (local == "row") {
            StartRow(a);
        } else if (local == "dimension") {
            // "A1:X5001": a hint of how many rows there are, nothing more.
            const XML_Char* ref = Attribute(a, "ref");
            const std::string_view r = ref ? ref : "";
            std::uint32_t c = 0, last = 0;
            // Worked: "A1:X5001" gives 5001. A ref with no colon, or a broken one, leaves the hint
            // as it was.
            if (const std::size_t colon = r.find(':'); colon != std::string_view::npos &&
                                                       CellName(r.substr(colon + 1), c, last))
                rowsHint_ = last;
        }
    }

    void End(std::string_view local) override {
        if (local == "v" || local == "t") {
            capture_ = false;
        } else if (local == "is") {
            inInline_ = false;
        } else if (local == "rPh") {
            --phonetic_;
        } else if (local == "c" && inCell_) {
            EndCell();
        } else if (local == "row") {
            EndRow();
        }
    }

    void Text(const XML_Char* text, int length) override {
        // Only text inside v, or inside the t of an inline string outside rPh, is kept.
        if (!capture_) return;
        // One cell's value is capped at a row's byte limit while it is still being read, before
        // EndCell counts the row.
        if (value_.size() + static_cast<std::size_t>(length) > kMaxSheetRowBytes) {
            StopHere(CellLabel() + "が長すぎます（" + std::to_string(kMaxSheetRowBytes) + " バイトまで）");
            return;
        }
        value_.append(text, static_cast<std::size_t>(length));
    }

    void StartRow(const XML_Char** a) {
        const std::optional<std::uint64_t> r = Unsigned(Attribute(a, "r"));
        // A row without r follows the previous one: after row 4 it is 5.
        const std::uint64_t number = r ? *r : static_cast<std::uint64_t>(rowNumber_) + 1;
        // Rows must strictly ascend and stay within kMaxSheetRow, which also keeps the cast to int
        // exact.
        if (number == 0 || number > kMaxSheetRow || static_cast<int>(number) <= rowNumber_) {
            StopHere("シートの行番号 " + std::to_string(number) + " が正しくありません（行が前後しているか範囲外です）");
            return;
        }
        rowNumber_ = static_cast<int>(number);
        // Per-row state starts over, while header_ is kept across rows.
        fields_.clear();
        rowBytes_ = 0;
        nextColumn_ = 0;
        refused_.clear();
        refusedCells_ = 0;
    }

    void StartCell(const XML_Char** a) {
        inCell_ = true;
        formula_ = capture_ = inInline_ = false;
        value_.clear();
        // A cell without r takes the next column, so after C comes D.
        std::uint32_t column = nextColumn_, row = 0;
        if (const XML_Char* ref = Attribute(a, "r")) {
            // The reference must name the current row and a column not left of the next free one,
            // so the cells of a row ascend.
            if (!CellName(ref, column, row) || static_cast<int>(row) != rowNumber_ || column < nextColumn_) {
                StopHere(std::string("セルの位置「") + ref + "」が正しくありません");
                return;
            }
        }
        column_ = column;
        nextColumn_ = column + 1;
        const XML_Char* type = Attribute(a, "t");
        // A cell with no t attribute is read as a number.
        type_ = type ? type : "n";
        const std::optional<std::uint64_t> style = Unsigned(Attribute(a, "s"));
        // A style index outside the styles read is plain.
        kind_ = style && *style < info_.Styles.size() ? info_.Styles[static_cast<std::size_t>(*style)]
                                                      : NumberKind::Plain;
    }

    // The cell's name in a refusal: its column's header and its place.
    std::string CellLabel() const {
        const std::string place = ColumnLetters(column_) + std::to_string(rowNumber_);
        // Once the header is read, its text names the column, as in "日付（A3）"; otherwise the label
        // is "セル A3".
        if (column_ < header_.size() && !header_[column_].empty()) return header_[column_] + "（" + place + "）";
        return "セル " + place;
    }

    void Refuse(const std::string& why) {
        // Only the first refused cell is described; the rest are counted for EndRow.
        if (refusedCells_++ == 0) refused_ = CellLabel() + why;
    }

    void EndCell() {
        inCell_ = false;
        std::string text;
        // A formula is refused even when its cached value is there, ahead of any type check.
        if (formula_) {
            Refuse("は数式です（数式は読み込みません。値として貼り付けてから保存してください）");
        } else if (type_ == "s") {
            const std::optional<std::uint64_t> i = Unsigned(value_.c_str());
            const std::optional<std::string_view> s =
                i && info_.Strings ? info_.Strings->At(*i) : std::optional<std::string_view>();
            if (s)
                text = *s;
            else
                Refuse("の共有文字列の番号「" + value_ + "」がブックにありません");
        } else if (type_ == "inlineStr" || type_ == "str") {
            text = std::move(value_);
            UnescapeText(text);
        } else if (type_ == "b") {
            Refuse("は真偽値（TRUE / FALSE）です（文字か数値にしてください）");
        } else if (type_ == "e") {
            Refuse("はエラー値（#N/A など）です");
        } else if (type_ == "d") {
            // A cell of type d holds ISO text, shown for its style's kind.
            text = IsoDateText(value_, kind_);
        } else if (!value_.empty()) {
            double number = 0;
            const char* begin = value_.data();
            const auto [end, ec] = std::from_chars(begin, begin + value_.size(), number);
            if (ec != std::errc() || end != begin + value_.size())
                Refuse("の数値「" + value_ + "」が読めません");
            else
                text = NumberText(number, kind_, info_.Date1904);
        }
        // Empty text, from an empty cell or a refused one, gives no field; a refused cell is still
        // reported through refusedCells_.
        if (text.empty()) return;
        // Only cells with text are checked, so empty cells far to the right do not stop the sheet.
        if (column_ >= kMaxSheetColumns) {
            StopHere(CellLabel() + "：列が多すぎます（" + std::to_string(kMaxSheetColumns) + " 列まで）");
            return;
        }
        // Counted over the texts of the whole row, not one cell.
        rowBytes_ += text.size();
        if (rowBytes_ > kMaxSheetRowBytes) {
            StopHere("シートの " + std::to_string(rowNumber_) + " 行目が長すぎます（" +
                     std::to_string(kMaxSheetRowBytes) + " バイトまで）");
            return;
        }
        // Skipped columns become empty fields: a lone cell in column C gives three fields, the
        // first two empty.
        if (fields_.size() <= column_) fields_.resize(column_ + 1);
        fields_[column_] = std::move(text);
    }

    void EndRow() {
        // A row with nothing in it is skipped, as a blank line of a CSV is.
        if (fields_.empty() && refusedCells_ == 0) return;
        Row row;
        row.Line = rowNumber_;
        // The first row that is not blank is the header, and its width is the width later rows are
        // padded to.
        if (!headerSeen_) {
            headerSeen_ = true;
            header_ = fields_;
        } else if (fields_.size() < header_.size()) {
            fields_.resize(header_.size());  // empty cells at the end are empty fields
        }
        row.Fields = std::move(fields_);
        // A moved-from vector is valid but unspecified, so fields_ is reset explicitly.
        fields_ = {};
        if (refusedCells_ > 0) {
            row.Problem = RowProblem::Cell;
            row.Reason = refused_;
            // Worked: three refused cells give the first cell's reason followed by "（ほかに 2 個のセル）".
            if (refusedCells_ > 1) row.Reason += "（ほかに " + std::to_string(refusedCells_ - 1) + " 個のセル）";
        }
        ready_.push_back(std::move(row));
    }

    const BookInfo& info_;
    PartStream stream_;
    std::vector<char> buffer_;
    std::deque<Row> ready_;
    bool done_ = false;
    std::optional<ImportProblem> problem_;
    std::size_t rowsHint_ = 0;

    int rowNumber_ = 0;
    std::vector<std::string> header_;
    bool headerSeen_ = false;
    std::vector<std::string> fields_;
    std::size_t rowBytes_ = 0;
    std::uint32_t nextColumn_ = 0;
    std::string refused_;
    int refusedCells_ = 0;

    bool inCell_ = false, capture_ = false, inInline_ = false, formula_ = false;
    int phonetic_ = 0;
    std::uint32_t column_ = 0;
    std::string type_;
    NumberKind kind_ = NumberKind::Plain;
    std::string value_;
};

// Whether a first row is the header of a visits sheet, and whether it at
// least names a visit column (the sheet meant, with a header to refuse).
bool IsVisitHeader(const Row& row) {
    ColumnMap map;
    std::vector<std::string> reasons;
    // MapHeader's reasons are not needed here. A row with a refused cell is never taken as a
    // header.
    return row.Problem == RowProblem::None && MapHeader(row.Fields, map, reasons);
}

bool NamesVisitColumn(const Row& row) {
    const auto& names = VisitColumnNames();
    // True when any field is exactly one of the visit column names.
    return std::any_of(row.Fields.begin(), row.Fields.end(), [&](const std::string& f) {
        return std::find(names.begin(), names.end(), f) != names.end();
    });
}

}  // namespace

// ---- the workbook ------------------------------------------------------------------

class WorkbookRows::Book {
public:
    explicit Book(std::string_view bytes) { Open(bytes); }

    bool Next(Row& row) {
        // The row read while the sheet was chosen comes first.
        if (first_) {
            row = std::move(*first_);
            first_.reset();
            return true;
        }
        // With no sheet chosen, or a stop already recorded, no more rows come.
        if (!sheet_ || stop_) return false;
        if (sheet_->NextRow(row)) return true;
        // The sheet's stop becomes the book's, for Stopped() after the last row.
        if (sheet_->Problem()) stop_ = sheet_->Problem();
        return false;
    }

    std::optional<ImportProblem> stop_;
    std::string sheetName_;
    std::size_t rowsHint_ = 0;

private:
    // Row 0 marks a refusal of the whole workbook rather than of one row.
    void Refuse(std::string why) { stop_ = ImportProblem{0, std::move(why)}; }

    void Open(std::string_view bytes) {
        // These four leading bytes are refused with the message below before any zip is tried.
        if (bytes.substr(0, 4) == std::string_view("\xD0\xCF\x11\xE0", 4)) {
            Refuse("Excel 97-2003 形式（.xls）か、パスワードで保護されたブックです。"
                   "パスワードを外し、Excel ブック（.xlsx）として保存し直してください");
            return;
        }
        std::string why;
        if (!zip_.Open(bytes, why)) return Refuse(why);

        // The package says where its workbook is; "xl/workbook.xml" when it does not.
        std::string bookPart = "xl/workbook.xml";
        // The package relations are optional: a missing part keeps the default, while a broken one
        // refuses the workbook.
        Relations package("_rels/.rels", "");
        if (ParsePart(zip_, "_rels/.rels", kMaxWorkbookPartBytes, package, why)) {
            // Ids are visited in map order, so with several office documents the last by Id wins.
            for (const auto& [id, r] : package.ById)
                if (r.Type == "officeDocument" && !r.External) bookPart = r.Target;
        } else if (!why.empty()) {
            return Refuse(why);
        }
        WorkbookPart book(bookPart);
        // An empty why means the part is missing, so the bytes are no workbook; otherwise the part
        // was there but broken.
        if (!ParsePart(zip_, bookPart, kMaxWorkbookPartBytes, book, why))
            return Refuse(why.empty() ? "Excel ブック（.xlsx）ではありません（ブックの「" + bookPart + "」がありません）"
                                      : why);
        Relations relations(RelationsOf(bookPart), bookPart);
        // Unlike the package's, the workbook's relations are required, since the sheets are found
        // through them.
        if (!ParsePart(zip_, RelationsOf(bookPart), kMaxWorkbookPartBytes, relations, why))
            return Refuse(why.empty() ? "ブックの「" + RelationsOf(bookPart) + "」がありません" : why);
        bool external = book.ExternalReferences;
        // An externalReference in the workbook, an external target, or an externalLink relation is
        // each enough to refuse.
        for (const auto& [id, r] : relations.ById) external = external || r.External || r.Type == "externalLink";
        if (external)
            return Refuse("ほかのブックへのリンク（外部参照）があります。リンクを値に置き換えてから保存し直してください");

        info_.Date1904 = book.Date1904;
        // An absent styles or shared strings part is skipped, while a broken one refuses the
        // workbook.
        for (const auto& [id, r] : relations.ById) {
            if (r.Type == "styles") {
                StylesPart styles(r.Target);
                if (!ParsePart(zip_, r.Target, kMaxWorkbookPartBytes, styles, why) && !why.empty()) return Refuse(why);
                info_.Styles = std::move(styles.Kinds);
            } else if (r.Type == "sharedStrings") {
                strings_ = std::make_unique<SharedStrings>(r.Target);
                if (!ParsePart(zip_, r.Target, kMaxSharedStringBytes, *strings_, why) && !why.empty())
                    return Refuse(why);
            }
        }
        // Set after parsing, so sheets see the finished strings; strings_ stays owned by Book.
        info_.Strings = strings_.get();
        ChooseSheet(book.Sheets, relations);
    }

    // The first sheet whose first row is a visits header; else the first whose
    // first row names a visit column, so that the import says what is wrong
    // with its header.
    void ChooseSheet(const std::vector<SheetEntry>& sheets, const Relations& relations) {
        std::unique_ptr<SheetStream> fallback;
        std::optional<Row> fallbackFirst;
        std::string fallbackName;
        for (const SheetEntry& s : sheets) {
            const auto r = relations.ById.find(s.RelationId);
            // Relations to anything but a worksheet, such as a chart sheet, are passed over, as
            // are targets not in the zip.
            if (r == relations.ById.end() || r->second.Type != "worksheet") continue;
            const std::optional<zip_uint64_t> index = zip_.Find(r->second.Target);
            if (!index) continue;
            auto sheet = std::make_unique<SheetStream>(r->second.Target, info_);
            std::string why;
            // A sheet that cannot be opened refuses the whole workbook, not just that sheet.
            if (!sheet->Open(zip_, *index, why)) return Refuse("シート「" + s.Name + "」: " + why);
            Row first;
            if (!sheet->NextRow(first)) {
                // A stop on the first row is reported with the sheet's name in front, while a
                // sheet with no rows is passed over.
                if (sheet->Problem()) {
                    stop_ = sheet->Problem();
                    stop_->Reason = "シート「" + s.Name + "」: " + stop_->Reason;
                    return;
                }
                continue;  // an empty sheet
            }
            if (IsVisitHeader(first)) {
                Take(std::move(sheet), std::move(first), s.Name);
                return;
            }
            // Only the first such sheet is kept open as the fallback; every other stream closes at
            // the end of its turn.
            if (!fallback && NamesVisitColumn(first)) {
                fallback = std::move(sheet);
                fallbackFirst = std::move(first);
                fallbackName = s.Name;
            }
        }
        if (fallback) return Take(std::move(fallback), std::move(*fallbackFirst), fallbackName);
        Refuse("来店の表が見つかりません（1 行目が「日付」「店名」「台名」「投資額」「換金額」などの見出しのシートがありません）");
    }

    void Take(std::unique_ptr<SheetStream> sheet, Row first, const std::string& name) {
        sheet_ = std::move(sheet);
        first_ = std::move(first);
        sheetName_ = name;
        // The hint comes from a dimension element parsed up to the first row, and is 0 when none
        // was seen.
        rowsHint_ = sheet_->RowsHint();
    }

    // Declared first, so it is destroyed last, after the sheet's open part. info_ and strings_
    // likewise outlive sheet_, which refers to them.
    Zip zip_;
    BookInfo info_;
    std::unique_ptr<SharedStrings> strings_;
    std::unique_ptr<SheetStream> sheet_;
    std::optional<Row> first_;
};

bool IsWorkbookFile(std::string_view head, std::string_view path) {
    // Either the head's first four bytes or, failing them, a path ending in .xlsx in any case
    // marks a workbook, so "BOOK.XLSX" counts.
    if (head.substr(0, 4) == std::string_view("PK\x03\x04", 4)) return true;
    std::string lower(path.substr(path.size() >= 5 ? path.size() - 5 : 0));
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return EndsWith(lower, ".xlsx");
}

// The whole book is opened here, and a refusal shows up as Stopped() with no rows.
WorkbookRows::WorkbookRows(std::string_view bytes) : book_(std::make_unique<Book>(bytes)) {}
WorkbookRows::~WorkbookRows() = default;

bool WorkbookRows::Next(Row& row) { return book_->Next(row); }
// A copy of the book's stop: set by a refusal while opening, or by the sheet once its last row has
// been given out.
std::optional<ImportProblem> WorkbookRows::Stopped() const { return book_->stop_; }
std::size_t WorkbookRows::RowsHint() const { return book_->rowsHint_; }
const std::string& WorkbookRows::SheetName() const { return book_->sheetName_; }

}  // namespace solbeck::csv
