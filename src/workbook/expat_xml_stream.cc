// The XML stream over expat.
//
// Provides: MakeXmlStream, with expat's byte offsets for every event, its
// limits on entity amplification left on, and document type declarations
// refused.
// Leaves out: namespaces (names come as written, prefixes and all).
#include <expat.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/xml_stream.h"

namespace zelvora::workbook {
namespace {

// Hands each expat callback on to XmlEvents with its byte span. Whatever ends the parse first
// (malformed input, a failure in the events or a document type declaration) sets stopped_, and
// from then on Feed returns false without calling expat.
class ExpatStream final : public XmlStream {
 public:
  // expat takes plain C callbacks, so the handlers are static and find this object through the
  // user data; a copy would leave that pointer on the original.
  explicit ExpatStream(XmlEvents& events)
      : events_(events), parser_(XML_ParserCreate("UTF-8")) {
    XML_SetUserData(parser_, this);
    XML_SetElementHandler(parser_, &ExpatStream::OnStart, &ExpatStream::OnEnd);
    XML_SetCharacterDataHandler(parser_, &ExpatStream::OnText);
    XML_SetStartDoctypeDeclHandler(parser_, &ExpatStream::OnDoctype);
    XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
  }
  ~ExpatStream() override { XML_ParserFree(parser_); }
  ExpatStream(const ExpatStream&) = delete;
  ExpatStream& operator=(const ExpatStream&) = delete;

  bool Feed(std::string_view bytes, bool last) override {
    if (!stopped_.empty()) return false;
    if (XML_Parse(parser_, bytes.data(), static_cast<int>(bytes.size()),
                  last ? 1 : 0) == XML_STATUS_OK) {
      return true;
    }
    // Stop, called from a handler, makes XML_Parse fail too, with the code for an aborted parse.
    // The message it left is the real cause and is kept.
    if (stopped_.empty()) {
      stopped_ = std::string("malformed XML at line ") +
                 std::to_string(XML_GetCurrentLineNumber(parser_)) + ": " +
                 XML_ErrorString(XML_GetErrorCode(parser_));
    }
    return false;
  }

  void Stop(std::string message) {
    // The first message wins: after XML_StopParser expat can still call a handler, such as the end
    // of an empty element whose start failed.
    if (stopped_.empty()) stopped_ = std::move(message);
    XML_StopParser(parser_, XML_FALSE);
  }

  std::string Error() const override { return stopped_; }

 private:
  void CheckFailure() {
    if (!events_.Failure().empty()) Stop(events_.Failure());
  }

  XmlSpan Span() const {
    return {static_cast<std::uint64_t>(XML_GetCurrentByteIndex(parser_)),
            static_cast<std::uint64_t>(XML_GetCurrentByteCount(parser_))};
  }

  static void XMLCALL OnStart(void* data, const XML_Char* name,
                              const XML_Char** attributes) {
    auto* self = static_cast<ExpatStream*>(data);
    self->attributes_.clear();
    // Names and values alternate in one array that ends with a null name.
    for (const XML_Char** a = attributes; *a != nullptr; a += 2) {
      self->attributes_.push_back({a[0], a[1]});
    }
    const XmlSpan span = self->Span();
    self->last_start_ = span.offset;
    self->events_.Start(name, self->attributes_, span);
    self->CheckFailure();
  }
  static void XMLCALL OnEnd(void* data, const XML_Char* name) {
    auto* self = static_cast<ExpatStream*>(data);
    XmlSpan span = self->Span();
    // expat reports the end of an empty element with no bytes, just past its tag. A four-byte tag
    // at byte 40 ends at offset 44, length 0; it is passed on as offset 40, length 0. Nothing
    // comes between the two events, so last_start_ is the element's own.
    if (span.length == 0) span.offset = self->last_start_;
    self->events_.End(name, span);
    self->CheckFailure();
  }
  // The text has no terminating null, and one run of text can arrive in several calls.
  static void XMLCALL OnText(void* data, const XML_Char* text, int length) {
    auto* self = static_cast<ExpatStream*>(data);
    self->events_.Text(std::string_view(text, static_cast<std::size_t>(length)),
                       self->Span());
    self->CheckFailure();
  }
  static void XMLCALL OnDoctype(void* data, const XML_Char* /*name*/,
                                const XML_Char* /*sysid*/,
                                const XML_Char* /*pubid*/,
                                int /*has_internal_subset*/) {
    static_cast<ExpatStream*>(data)->Stop(
        "a document type declaration, which no workbook part has, is "
        "refused");
  }

  XmlEvents& events_;
  XML_Parser parser_;
  std::vector<XmlAttribute> attributes_;
  std::uint64_t last_start_ = 0;
  std::string stopped_;
};

}  // namespace

std::unique_ptr<XmlStream> MakeXmlStream(XmlEvents& events) {
  return std::make_unique<ExpatStream>(events);
}

}  // namespace zelvora::workbook
