#pragma once
// The pieces the workbook reader is made of: the zip archive (libzip), a part
// read piece by piece within bounds, and an XML part fed to expat with its
// element handlers. Used by WorkbookReader.cpp only.
#include <expat.h>
#include <zip.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace solbeck::csv::workbook {

// A zip archive over bytes held by the caller.
class Zip {
public:
    Zip() = default;
    ~Zip();
    Zip(const Zip&) = delete;
    Zip& operator=(const Zip&) = delete;

    // False with why (Japanese) when the bytes are no zip archive.
    bool Open(std::string_view bytes, std::string& why);
    // The entry of a part by its name (any case); none when there is none.
    std::optional<zip_uint64_t> Find(const std::string& name) const;
    zip_t* Handle() const { return zip_; }

private:
    zip_t* zip_ = nullptr;
};

// One part read piece by piece: never more than limit bytes, and beyond a
// few megabytes never more than kMaxInflateRatio bytes per compressed byte.
class PartStream {
public:
    PartStream() = default;
    ~PartStream();
    PartStream(const PartStream&) = delete;
    PartStream& operator=(const PartStream&) = delete;

    bool Open(const Zip& zip, zip_uint64_t index, const std::string& name, std::size_t limit, std::string& why);
    // The next piece into buffer: its size, 0 at the end, -1 with why.
    long long Read(char* buffer, std::size_t size, std::string& why);
    zip_uint64_t DeclaredSize() const { return declared_; }

private:
    zip_file_t* file_ = nullptr;
    std::string name_;
    std::size_t limit_ = 0;
    zip_uint64_t compressed_ = 0;
    zip_uint64_t declared_ = 0;
    std::size_t read_ = 0;
};

// An XML part's handlers over expat, with namespaces: elements and
// attributes are matched by their local names.
class XmlPart {
public:
    explicit XmlPart(std::string name);
    virtual ~XmlPart();
    XmlPart(const XmlPart&) = delete;
    XmlPart& operator=(const XmlPart&) = delete;

    // One piece of the part; false when the XML is broken or a handler
    // stopped it (Failure() says why).
    bool Feed(const char* data, std::size_t size, bool last);
    const std::string& Failure() const { return failure_; }
    const std::string& Name() const { return name_; }

    // The local name of an element or attribute name.
    static std::string_view Local(const XML_Char* name);
    // The value of the attribute of that local name, or null.
    static const XML_Char* Attribute(const XML_Char** attributes, std::string_view local);

protected:
    virtual void Start(std::string_view local, const XML_Char** attributes) = 0;
    virtual void End(std::string_view local) = 0;
    virtual void Text(const XML_Char*, int) {}
    // Stops the parse with why.
    void Fail(std::string why);
    bool Failed() const { return !failure_.empty(); }

private:
    static void OnStart(void* self, const XML_Char* name, const XML_Char** attributes);
    static void OnEnd(void* self, const XML_Char* name);
    static void OnText(void* self, const XML_Char* text, int length);
    static void OnDoctype(void* self, const XML_Char*, const XML_Char*, const XML_Char*, int);

    XML_Parser parser_;
    std::string name_;
    std::string failure_;
};

// Reads the whole part of that name into handler; false with why. A part
// that is not there is false with why empty.
bool ParsePart(const Zip& zip, const std::string& name, std::size_t limit, XmlPart& handler, std::string& why);

}  // namespace solbeck::csv::workbook
