/*
 * Builds small xlsx workbooks in memory for tests. Workbook assembles the package parts: content
 * types, root relationships, a workbook listing one sheet per BookSheet, that workbook's
 * relationships, and shared strings and styles when they are given. It then hands the parts to
 * ZipOf, which writes them into a growable libzip buffer source and reads the finished archive
 * back as one string. TextRow produces the <row> XML that callers place in a BookSheet. Sheets are
 * numbered from 1 in the order given, and that number ties each sheet's entry, its relationship Id
 * and its part name together.
 */
#pragma once
// Small workbooks made part by part in a test, zipped with libzip: the sheet
// XML is written by hand, so each case shows exactly what a spreadsheet
// stores.
#include <zip.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace solbeck::test {

// The zip of the given parts (name → bytes), deflated.
inline std::string ZipOf(const std::map<std::string, std::string>& parts) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    // The extra reference keeps the empty buffer source alive through zip_close, which drops the
    // archive's own hold on it, so the written archive can be read back from it afterwards.
    zip_source_keep(buffer);
    zip_t* zip = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    std::vector<std::string> held;  // the bytes live until the archive is closed
    // Reserving first keeps push_back from reallocating, so the data pointers already handed to
    // earlier sources stay valid; short strings would otherwise move with the vector.
    held.reserve(parts.size());
    for (const auto& [name, bytes] : parts) {
        held.push_back(bytes);
        // With freep 0 libzip reads from held without freeing it, and it reads only when zip_close
        // writes the archive, which is why held must outlive the loop.
        zip_source_t* s = zip_source_buffer(zip, held.back().data(), held.back().size(), 0);
        zip_file_add(zip, name.c_str(), s, ZIP_FL_ENC_UTF_8);
    }
    // Each added entry is written into buffer here; before this call the buffer holds no archive.
    zip_close(zip);
    std::string out;
    zip_source_open(buffer);
    zip_source_seek(buffer, 0, SEEK_END);
    // The archive's size comes from seeking to the end and asking the position, and then the whole
    // archive is read in one call.
    out.resize(static_cast<std::size_t>(zip_source_tell(buffer)));
    zip_source_seek(buffer, 0, SEEK_SET);
    zip_source_read(buffer, out.data(), out.size());
    zip_source_close(buffer);
    // Drops the reference taken by zip_source_keep, which frees the buffer.
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

// SpreadsheetML namespace, used by every generated part and by tests that build their own parts.
inline const char* kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
inline const char* kRel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// One worksheet: the name listed in workbook.xml, and the row XML that is wrapped in <sheetData>.
struct BookSheet {
    std::string name;
    std::string sheetData;  // the <row> elements
};

// A workbook of those sheets, with optional shared strings and styles (the
// inside of <styleSheet>), in the 1904 date system when asked.
inline std::string Workbook(const std::vector<BookSheet>& sheets, const std::string& sharedStrings = "",
                            const std::string& styles = "", bool date1904 = false) {
    // A std::map keeps part names sorted, so ZipOf writes the entries in name order, not in the
    // order they are added here.
    std::map<std::string, std::string> parts;
    parts["[Content_Types].xml"] =
        "<?xml version=\"1.0\"?><Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>";
    parts["_rels/.rels"] =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rId1\" Type=\"" + std::string(kRel) + "/officeDocument\" Target=\"xl/workbook.xml\"/>"
        "</Relationships>";
    std::string book = "<?xml version=\"1.0\"?><workbook xmlns=\"" + std::string(kMain) + "\" xmlns:r=\"" + kRel + "\">";
    // Without workbookPr the workbook keeps the default 1900 date system.
    if (date1904) book += "<workbookPr date1904=\"1\"/>";
    book += "<sheets>";
    std::string rels =
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i < sheets.size(); ++i) {
        // Sheet i gets number i + 1 for its sheetId, its relationship Id and its part name; the
        // second sheet, for example, is sheetId 2, rId2 and worksheets/sheet2.xml.
        const std::string n = std::to_string(i + 1);
        book += "<sheet name=\"" + sheets[i].name + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" + kRel + "/worksheet\" Target=\"worksheets/sheet" + n +
                ".xml\"/>";
        parts["xl/worksheets/sheet" + n + ".xml"] = "<?xml version=\"1.0\"?><worksheet xmlns=\"" + std::string(kMain) +
                                                    "\"><sheetData>" + sheets[i].sheetData +
                                                    "</sheetData></worksheet>";
    }
    book += "</sheets></workbook>";
    // Shared strings and styles use the fixed Ids rIdS and rIdY, which never clash with the
    // numeric rIdn of the sheets.
    if (!sharedStrings.empty()) {
        rels += "<Relationship Id=\"rIdS\" Type=\"" + std::string(kRel) + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts["xl/sharedStrings.xml"] =
            "<?xml version=\"1.0\"?><sst xmlns=\"" + std::string(kMain) + "\">" + sharedStrings + "</sst>";
    }
    if (!styles.empty()) {
        rels += "<Relationship Id=\"rIdY\" Type=\"" + std::string(kRel) + "/styles\" Target=\"styles.xml\"/>";
        parts["xl/styles.xml"] =
            "<?xml version=\"1.0\"?><styleSheet xmlns=\"" + std::string(kMain) + "\">" + styles + "</styleSheet>";
    }
    rels += "</Relationships>";
    // Both parts are stored only now, because the loop and the optional parts were still appending
    // to them.
    parts["xl/workbook.xml"] = book;
    parts["xl/_rels/workbook.xml.rels"] = rels;
    return ZipOf(parts);
}

// A row of inline-string cells from column A.
inline std::string TextRow(int row, const std::vector<std::string>& texts) {
    std::string out = "<row r=\"" + std::to_string(row) + "\">";
    for (std::size_t i = 0; i < texts.size(); ++i) {
        // An empty text writes no cell but still uses up its column, so {"a", "", "c"} gives cells
        // A and C only.
        if (texts[i].empty()) continue;
        out += "<c r=\"" + std::string(1, static_cast<char>('A' + i)) + std::to_string(row) +
               "\" t=\"inlineStr\"><is><t>" + texts[i] + "</t></is></c>";
    }
    return out + "</row>";
}

}  // namespace solbeck::test
