// XML as a stream of events, each with the span of bytes it came from, so
// that an editor can copy a part unchanged and write only its insertions.
// The expat implementation is in expat_xml_stream.cc; nothing else
// includes expat. Document type declarations are refused: no workbook part
// has one, and they are where entity expansion attacks live.
#ifndef ZELVORA_WORKBOOK_XML_STREAM_H_
#define ZELVORA_WORKBOOK_XML_STREAM_H_

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace zelvora::workbook {

// Bytes [offset, offset + length) of the document. An empty element's end
// has length 0 and the offset of its start.
struct XmlSpan {
  std::uint64_t offset = 0;
  std::uint64_t length = 0;
  std::uint64_t End() const { return offset + length; }
};

struct XmlAttribute {
  std::string_view name;  // as written, with any prefix
  std::string_view value;
};

class XmlEvents {
 public:
  virtual ~XmlEvents() = default;
  virtual void Start(std::string_view name,
                     std::span<const XmlAttribute> attributes,
                     XmlSpan span) = 0;
  virtual void End(std::string_view name, XmlSpan span) = 0;
  // Character data, possibly in several pieces.
  virtual void Text(std::string_view text, XmlSpan span) = 0;

  // A handler's reason to end the parse: the stream stops after the event.
  const std::string& Failure() const { return failure_; }

 protected:
  void Fail(std::string message) {
    if (failure_.empty()) failure_ = std::move(message);
  }

 private:
  std::string failure_;
};

class XmlStream {
 public:
  virtual ~XmlStream() = default;
  // The next bytes of the document; `last` with the final piece. False
  // when the document is malformed or an event handler called Stop.
  virtual bool Feed(std::string_view bytes, bool last) = 0;
  // Why Feed failed, with the line where the parse stopped.
  virtual std::string Error() const = 0;
};

std::unique_ptr<XmlStream> MakeXmlStream(XmlEvents& events);

// The local part of a name: "row" for "x:row".
// A plain loop: names are a few bytes long, and this runs for every element
// and attribute of a sheet, where a call to memchr costs more than the
// search.
inline std::string_view LocalName(std::string_view name) {
  for (std::size_t i = 0; i < name.size(); ++i) {
    if (name[i] == ':') return name.substr(i + 1);
  }
  return name;
}

// The first attribute of that local name, or null.
inline const XmlAttribute* FindAttribute(
    std::span<const XmlAttribute> attributes, std::string_view local_name) {
  for (const XmlAttribute& a : attributes) {
    if (LocalName(a.name) == local_name) return &a;
  }
  return nullptr;
}

inline std::string_view AttributeValue(std::span<const XmlAttribute> attributes,
                                       std::string_view local_name) {
  const XmlAttribute* found = FindAttribute(attributes, local_name);
  return found != nullptr ? found->value : std::string_view();
}

inline bool HasAttribute(std::span<const XmlAttribute> attributes,
                         std::string_view local_name) {
  return FindAttribute(attributes, local_name) != nullptr;
}

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_XML_STREAM_H_
