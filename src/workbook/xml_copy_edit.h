// A part copied from its entry to the output as it is read, with an
// editor's insertions and replacements: the bytes between them are never
// re-encoded. Memory stays bounded by the longest stretch between two
// events, whatever the size of the part.
#ifndef ZELVORA_WORKBOOK_XML_COPY_EDIT_H_
#define ZELVORA_WORKBOOK_XML_COPY_EDIT_H_

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "workbook/archive.h"
#include "workbook/xml_stream.h"

namespace zelvora::workbook {

class XmlCopyEdit : public ByteSource, private XmlEvents {
 public:
  explicit XmlCopyEdit(std::unique_ptr<ByteSource> input);
  ~XmlCopyEdit() override;
  std::ptrdiff_t Read(char* buffer, std::size_t size) override;
  std::string Error() const override { return error_; }

 protected:
  virtual void OnStart(std::string_view name,
                       std::span<const XmlAttribute> attributes,
                       XmlSpan span) = 0;
  virtual void OnEnd(std::string_view name, XmlSpan span) = 0;
  virtual void OnText(std::string_view /*text*/, XmlSpan /*span*/) {}

  // The input unchanged up to `offset`.
  void CopyTo(std::uint64_t offset);
  // The input's bytes of `span`, which must not have been copied yet.
  std::string_view InputBytes(XmlSpan span) const;
  // Drops the input up to `offset` (the editor has written its own bytes
  // for them).
  void SkipTo(std::uint64_t offset);
  void Emit(std::string_view text) { queue_.append(text); }
  void Stop(std::string message) { Fail(std::move(message)); }

 private:
  void Start(std::string_view name, std::span<const XmlAttribute> attributes,
             XmlSpan span) final;
  void End(std::string_view name, XmlSpan span) final;
  void Text(std::string_view text, XmlSpan span) final;

  std::unique_ptr<ByteSource> input_;
  std::unique_ptr<XmlStream> xml_;
  std::string pending_;  // input from pending_base_ on
  std::uint64_t pending_base_ = 0;
  std::uint64_t copied_ = 0;  // input before this is in the queue
  std::uint64_t safe_ = 0;    // the end of the last whole event
  std::string queue_;         // output not yet read
  std::size_t queue_read_ = 0;
  bool input_done_ = false;
  std::string error_;
};

// Appends the pieces in turn, without temporary strings.
inline void AppendAll(std::string& out,
                      std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) out.append(piece);
}

// Text for XML content and attribute values.
void AppendEscaped(std::string& out, std::string_view text);

// A start tag as written, with the value of its attribute `name` (as
// written, prefix and all) replaced; the tag unchanged when it has none.
std::string WithAttribute(std::string_view tag, std::string_view name,
                          std::string_view value);

}  // namespace zelvora::workbook

#endif  // ZELVORA_WORKBOOK_XML_COPY_EDIT_H_
