/*
 * Reads one part of a zipped workbook at a time, within size bounds, and feeds it to an expat
 * parser whose callbacks reach a subclass's handlers. Zip opens an archive over the caller's
 * bytes. ParsePart finds a part by name, opens a PartStream on it and passes each piece to an
 * XmlPart until a read of zero ends the document. PartStream checks the declared size before
 * inflating, and the counted size and the ratio while reading. XmlPart keeps the first failure,
 * whether from expat, a handler or a DTD, and stops the parse on it; every refusal is a Japanese
 * message for the user.
 */
#include "core/csv/WorkbookParts.h"

#include <cstring>
#include <vector>

#include "core/csv/WorkbookReader.h"

namespace solbeck::csv::workbook {

namespace {

// Rounds down, so 1.5 MiB gives "1 MB".
std::string Megabytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

}  // namespace

// ---- zip ---------------------------------------------------------------

Zip::~Zip() {
    // Discard closes the read-only archive without writing anything back.
    if (zip_) zip_discard(zip_);
}

bool Zip::Open(std::string_view bytes, std::string& why) {
    zip_error_t error;
    zip_error_init(&error);
    // The buffer source is made without freeing or owning the bytes, so the caller's bytes must
    // outlive this Zip and every stream opened from it.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (source) {
        zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
        // On success the archive owns the source, so it is freed here only on failure.
        if (!zip_) zip_source_free(source);
    }
    zip_error_fini(&error);
    if (!zip_) {
        why = "Excel ブック（.xlsx）として読めません（zip 形式のファイルではないか、壊れています）";
        return false;
    }
    const zip_int64_t entries = zip_get_num_entries(zip_, 0);
    if (entries < 0 || static_cast<zip_uint64_t>(entries) > kMaxWorkbookEntries) {
        why = "ブックの中のファイルが多すぎます（" + std::to_string(kMaxWorkbookEntries) + " 個まで）";
        return false;
    }
    return true;
}

std::optional<zip_uint64_t> Zip::Find(const std::string& name) const {
    // Case is ignored, so "XL/Workbook.xml" finds "xl/workbook.xml".
    const zip_int64_t index = zip_name_locate(zip_, name.c_str(), ZIP_FL_NOCASE);
    if (index < 0) return std::nullopt;
    return static_cast<zip_uint64_t>(index);
}

// ---- one part, bounded ---------------------------------------------------

PartStream::~PartStream() {
    if (file_) zip_fclose(file_);
}

bool PartStream::Open(const Zip& zip, zip_uint64_t index, const std::string& name, std::size_t limit,
                      std::string& why) {
    name_ = name;
    limit_ = limit;
    zip_stat_t st;
    zip_stat_init(&st);
    // Both sizes must be known: the declared size is checked here, and Read needs the compressed
    // size for its ratio check.
    if (zip_stat_index(zip.Handle(), index, 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE) ||
        !(st.valid & ZIP_STAT_COMP_SIZE)) {
        why = "ブックの「" + name + "」が読めません（壊れています）";
        return false;
    }
    declared_ = st.size;
    compressed_ = st.comp_size;
    // Refused before any byte is inflated when the declared size alone exceeds limit.
    if (st.size > limit) {
        why = "ブックの「" + name + "」が大きすぎます（展開して " + Megabytes(limit) + " まで）";
        return false;
    }
    file_ = zip_fopen_index(zip.Handle(), index, 0);
    if (!file_) {
        const int code = zip_error_code_zip(zip_get_error(zip.Handle()));
        // libzip's error code after a failed open tells an encrypted entry and an unknown
        // compression method apart from other damage.
        why = code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD || code == ZIP_ER_ENCRNOTSUPP
                  ? "ブックの「" + name + "」が暗号化されています（パスワードを外して保存し直してください）"
              : code == ZIP_ER_COMPNOTSUPP ? "ブックの「" + name + "」は知らない方式で圧縮されています"
                                           : "ブックの「" + name + "」が読めません（壊れています）";
        return false;
    }
    return true;
}

long long PartStream::Read(char* buffer, std::size_t size, std::string& why) {
    const zip_int64_t n = zip_fread(file_, buffer, size);
    if (n < 0) {
        why = "ブックの「" + name_ + "」が壊れています（展開できません）";
        return -1;
    }
    read_ += static_cast<std::size_t>(n);
    // The declared size is the writer's word: what comes out is counted.
    if (read_ > limit_) {
        why = "ブックの「" + name_ + "」が大きすぎます（展開して " + Megabytes(limit_) + " まで）";
        return -1;
    }
    // Past kInflateFreeBytes the count may not outgrow the compressed size times kMaxInflateRatio.
    // By integer division, reading fails once read_ reaches (compressed_ + 1) × kMaxInflateRatio.
    if (read_ > kInflateFreeBytes && read_ / kMaxInflateRatio > compressed_) {
        why = "ブックの「" + name_ + "」は圧縮前の大きさが圧縮後の " + std::to_string(kMaxInflateRatio) +
              " 倍を超えます（壊れたファイルか、展開で資源を使い果たさせるファイルです）";
        return -1;
    }
    return n;
}

// ---- XML -------------------------------------------------------------------

XmlPart::XmlPart(std::string name) : parser_(XML_ParserCreateNS(nullptr, ' ')), name_(std::move(name)) {
    // A parser that could not be made gets no handlers, and Feed then reports a lack of memory.
    if (!parser_) return;
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &XmlPart::OnStart, &XmlPart::OnEnd);
    XML_SetCharacterDataHandler(parser_, &XmlPart::OnText);
    // No part of a workbook declares entities: a DTD is refused outright, so
    // no entity expansion can grow a small part.
    XML_SetStartDoctypeDeclHandler(parser_, &XmlPart::OnDoctype);
}

XmlPart::~XmlPart() {
    if (parser_) XML_ParserFree(parser_);
}

bool XmlPart::Feed(const char* data, std::size_t size, bool last) {
    if (!parser_) {
        failure_ = "メモリが足りません";
        return false;
    }
    // Once a failure is recorded, later pieces are refused without parsing.
    if (!failure_.empty()) return false;
    if (XML_Parse(parser_, data, static_cast<int>(size), last ? 1 : 0) == XML_STATUS_OK) return true;
    // A reason a handler set through Fail has already stopped expat, and it is kept in place of
    // expat's own message.
    if (failure_.empty())
        failure_ = "ブックの「" + name_ + "」が XML として壊れています（" +
                   std::to_string(XML_GetCurrentLineNumber(parser_)) + " 行目、" +
                   XML_ErrorString(XML_GetErrorCode(parser_)) + "）";
    return false;
}

std::string_view XmlPart::Local(const XML_Char* name) {
    const std::string_view n(name);
    // The parser joins namespace and local name with a space, so "uri sheet" gives "sheet". A name
    // without a namespace stays whole.
    const std::size_t space = n.rfind(' ');
    return space == std::string_view::npos ? n : n.substr(space + 1);
}

const XML_Char* XmlPart::Attribute(const XML_Char** attributes, std::string_view local) {
    // Attributes come as name/value pairs ending in null, and the first pair with that local name
    // wins.
    for (const XML_Char** a = attributes; a && a[0]; a += 2)
        if (Local(a[0]) == local) return a[1];
    return nullptr;
}

void XmlPart::Fail(std::string why) {
    if (failure_.empty()) failure_ = std::move(why);
    // Stops without resuming, so the XML_Parse in progress returns an error and Feed returns
    // false.
    XML_StopParser(parser_, XML_FALSE);
}

void XmlPart::OnStart(void* self, const XML_Char* name, const XML_Char** attributes) {
    auto* part = static_cast<XmlPart*>(self);
    // Handlers run only while no failure is recorded.
    if (part->failure_.empty()) part->Start(Local(name), attributes);
}

void XmlPart::OnEnd(void* self, const XML_Char* name) {
    auto* part = static_cast<XmlPart*>(self);
    if (part->failure_.empty()) part->End(Local(name));
}

void XmlPart::OnText(void* self, const XML_Char* text, int length) {
    auto* part = static_cast<XmlPart*>(self);
    if (part->failure_.empty()) part->Text(text, length);
}

void XmlPart::OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    auto* part = static_cast<XmlPart*>(self);
    // Refused at the start of the declaration, before any entity in it is read.
    part->Fail("ブックの「" + part->name_ + "」に DTD（実体の宣言）があります。表計算ソフトで保存し直してください");
}

bool ParsePart(const Zip& zip, const std::string& name, std::size_t limit, XmlPart& handler, std::string& why) {
    why.clear();
    const std::optional<zip_uint64_t> index = zip.Find(name);
    if (!index) return false;
    PartStream stream;
    if (!stream.Open(zip, *index, name, limit, why)) return false;
    // Pieces of 256 KiB keep memory flat whatever the part's size, and each fits the int that
    // XML_Parse takes.
    std::vector<char> buffer(256 * 1024);
    for (;;) {
        const long long n = stream.Read(buffer.data(), buffer.size(), why);
        if (n < 0) return false;
        // The read of zero is fed as the last piece so that expat checks the document is complete;
        // a part cut short fails here.
        if (!handler.Feed(buffer.data(), static_cast<std::size_t>(n), n == 0)) {
            why = handler.Failure();
            return false;
        }
        if (n == 0) return true;
    }
}

}  // namespace solbeck::csv::workbook
