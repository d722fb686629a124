#include "workbook/xml_copy_edit.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "workbook/bounded_entry.h"

namespace zelvora::workbook {

XmlCopyEdit::XmlCopyEdit(std::unique_ptr<ByteSource> input)
    : input_(std::move(input)), xml_(MakeXmlStream(*this)) {}

XmlCopyEdit::~XmlCopyEdit() = default;

std::ptrdiff_t XmlCopyEdit::Read(char* buffer, std::size_t size) {
  std::vector<char> chunk;
  while (queue_.size() - queue_read_ < size && !input_done_) {
    if (!error_.empty()) return -1;
    chunk.resize(kInflateChunk);
    const std::ptrdiff_t got = input_->Read(chunk.data(), chunk.size());
    if (got < 0) {
      error_ = input_->Error();
      return -1;
    }
    const std::string_view bytes(chunk.data(), static_cast<std::size_t>(got));
    pending_.append(bytes);
    if (!xml_->Feed(bytes, got == 0)) {
      error_ = xml_->Error();
      return -1;
    }
    if (got == 0) {
      CopyTo(pending_base_ + pending_.size());
      input_done_ = true;
    } else {
      CopyTo(safe_);
    }
  }
  const std::size_t n = std::min(size, queue_.size() - queue_read_);
  std::memcpy(buffer, queue_.data() + queue_read_, n);
  queue_read_ += n;
  if (queue_read_ == queue_.size()) {
    queue_.clear();
    queue_read_ = 0;
  } else if (queue_read_ > kInflateChunk) {
    queue_.erase(0, queue_read_);
    queue_read_ = 0;
  }
  return static_cast<std::ptrdiff_t>(n);
}

void XmlCopyEdit::CopyTo(std::uint64_t offset) {
  if (offset <= copied_) return;
  queue_.append(pending_, static_cast<std::size_t>(copied_ - pending_base_),
                static_cast<std::size_t>(offset - copied_));
  SkipTo(offset);
}

void XmlCopyEdit::SkipTo(std::uint64_t offset) {
  if (offset <= copied_) return;
  copied_ = offset;
  const std::size_t used = static_cast<std::size_t>(copied_ - pending_base_);
  if (used > kInflateChunk || used == pending_.size()) {
    pending_.erase(0, used);
    pending_base_ = copied_;
  }
}

std::string_view XmlCopyEdit::InputBytes(XmlSpan span) const {
  return std::string_view(pending_).substr(
      static_cast<std::size_t>(span.offset - pending_base_),
      static_cast<std::size_t>(span.length));
}

void XmlCopyEdit::Start(std::string_view name,
                        std::span<const XmlAttribute> attributes,
                        XmlSpan span) {
  OnStart(name, attributes, span);
  safe_ = std::max(safe_, span.End());
}

void XmlCopyEdit::End(std::string_view name, XmlSpan span) {
  OnEnd(name, span);
  safe_ = std::max(safe_, span.End());
}

void XmlCopyEdit::Text(std::string_view text, XmlSpan span) {
  OnText(text, span);
  safe_ = std::max(safe_, span.End());
}

void AppendEscaped(std::string& out, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
}

std::string WithAttribute(std::string_view tag, std::string_view name,
                          std::string_view value) {
  const auto blank = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
  };
  for (std::size_t at = tag.find(name); at != std::string_view::npos;
       at = tag.find(name, at + 1)) {
    if (at == 0 || !blank(tag[at - 1])) continue;
    std::size_t p = at + name.size();
    while (p < tag.size() && blank(tag[p])) ++p;
    if (p >= tag.size() || tag[p] != '=') continue;
    ++p;
    while (p < tag.size() && blank(tag[p])) ++p;
    if (p >= tag.size() || (tag[p] != '"' && tag[p] != '\'')) continue;
    const std::size_t close = tag.find(tag[p], p + 1);
    if (close == std::string_view::npos) break;
    std::string out(tag.substr(0, p + 1));
    AppendEscaped(out, value);
    out.append(tag.substr(close));
    return out;
  }
  return std::string(tag);
}

}  // namespace zelvora::workbook
