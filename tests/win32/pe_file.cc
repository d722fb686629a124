#include "pe_file.h"

#include <fstream>
#include <iterator>

namespace zelvora::pe {

namespace {

constexpr std::size_t kImportDirectory = 1;
constexpr std::size_t kResourceDirectory = 2;
constexpr std::uint32_t kHighBit = 0x80000000u;

void AppendUtf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

std::string Utf8FromUnits(const std::vector<std::uint16_t>& units) {
  std::string out;
  for (std::size_t i = 0; i < units.size(); ++i) {
    std::uint32_t code = units[i];
    if (code >= 0xD800 && code < 0xDC00 && i + 1 < units.size() &&
        units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
      ++i;
    }
    AppendUtf8(out, code);
  }
  return out;
}

}  // namespace

std::uint16_t Word(std::span<const std::uint8_t> data, std::size_t at) {
  if (at + 2 > data.size()) return 0;
  return static_cast<std::uint16_t>(data[at] | data[at + 1] << 8);
}

std::uint32_t Dword(std::span<const std::uint8_t> data, std::size_t at) {
  if (at + 4 > data.size()) return 0;
  return static_cast<std::uint32_t>(Word(data, at)) |
         static_cast<std::uint32_t>(Word(data, at + 2)) << 16;
}

std::string WideText(std::span<const std::uint8_t> data, std::size_t& at) {
  std::vector<std::uint16_t> units;
  while (at + 2 <= data.size()) {
    const std::uint16_t unit = Word(data, at);
    at += 2;
    if (unit == 0) break;
    units.push_back(unit);
  }
  return Utf8FromUnits(units);
}

std::string WideText(std::span<const std::uint8_t> data, std::size_t at,
                     std::size_t count) {
  std::vector<std::uint16_t> units;
  for (std::size_t i = 0; i < count && at + 2 * i + 2 <= data.size(); ++i) {
    units.push_back(Word(data, at + 2 * i));
  }
  return Utf8FromUnits(units);
}

std::optional<PeFile> PeFile::Load(const std::string& path,
                                   std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open " + path;
    return std::nullopt;
  }
  PeFile file;
  file.bytes_.assign(std::istreambuf_iterator<char>(in),
                     std::istreambuf_iterator<char>());
  if (!file.Parse(error)) return std::nullopt;
  return file;
}

std::vector<const Resource*> PeFile::OfType(std::uint16_t type) const {
  std::vector<const Resource*> found;
  for (const Resource& resource : resources_) {
    if (resource.type.number == type) found.push_back(&resource);
  }
  return found;
}

std::optional<std::size_t> PeFile::Offset(std::uint32_t rva) const {
  for (const Section& section : sections_) {
    if (rva >= section.rva && rva - section.rva < section.file_size) {
      return section.file_offset + (rva - section.rva);
    }
  }
  return std::nullopt;
}

bool PeFile::Parse(std::string& error) {
  const std::span<const std::uint8_t> data(bytes_);
  if (Word(data, 0) != 0x5A4D) {
    error = "no MZ header";
    return false;
  }
  const std::size_t pe = Dword(data, 0x3C);
  if (Dword(data, pe) != 0x00004550) {
    error = "no PE signature";
    return false;
  }
  const std::size_t coff = pe + 4;
  headers_.machine = Word(data, coff);
  const std::uint16_t section_count = Word(data, coff + 2);
  headers_.time_stamp = Dword(data, coff + 4);
  headers_.symbol_table = Dword(data, coff + 8);
  headers_.symbol_count = Dword(data, coff + 12);
  const std::uint16_t optional_size = Word(data, coff + 16);
  headers_.characteristics = Word(data, coff + 18);
  const std::size_t optional = coff + 20;
  headers_.optional_magic = Word(data, optional);
  if (headers_.optional_magic != 0x10B) {
    error = "not a PE32 image";
    return false;
  }
  headers_.subsystem = Word(data, optional + 68);
  const std::size_t directories = optional + 96;
  const std::size_t section_table = optional + optional_size;
  for (std::size_t i = 0; i < section_count; ++i) {
    const std::size_t at = section_table + 40 * i;
    sections_.push_back({Dword(data, at + 12), Dword(data, at + 8),
                         Dword(data, at + 20), Dword(data, at + 16)});
  }

  // Imports: one descriptor of 20 bytes per DLL, ended by a zero one.
  if (auto imports = Offset(Dword(data, directories + 8 * kImportDirectory))) {
    for (std::size_t at = *imports; Dword(data, at + 12) != 0; at += 20) {
      if (auto name = Offset(Dword(data, at + 12))) {
        std::string dll;
        for (std::size_t c = *name; c < data.size() && data[c] != 0; ++c) {
          dll += static_cast<char>(data[c]);
        }
        imports_.push_back(dll);
      }
    }
  }

  const std::uint32_t resource_rva =
      Dword(data, directories + 8 * kResourceDirectory);
  const auto resource_base = Offset(resource_rva);
  if (!resource_base) {
    error = "no resource section";
    return false;
  }
  return ReadResourceDirectory(*resource_base, *resource_base, 0, Resource{},
                               error);
}

ResourceKey PeFile::KeyOf(std::size_t base, std::uint32_t entry_name) const {
  ResourceKey key;
  if (entry_name & kHighBit) {
    std::size_t at = base + (entry_name & ~kHighBit);
    const std::uint16_t length = Word(bytes_, at);
    key.name = WideText(bytes_, at + 2, length);
  } else {
    key.number = static_cast<std::uint16_t>(entry_name);
  }
  return key;
}

// Three levels: type, name, language; the leaves point at the data.
bool PeFile::ReadResourceDirectory(std::size_t base, std::size_t directory,
                                   int level, const Resource& partial,
                                   std::string& error) {
  const std::span<const std::uint8_t> data(bytes_);
  const std::size_t entries =
      static_cast<std::size_t>(Word(data, directory + 12)) +
      Word(data, directory + 14);
  for (std::size_t i = 0; i < entries; ++i) {
    const std::size_t entry = directory + 16 + 8 * i;
    const std::uint32_t name = Dword(data, entry);
    const std::uint32_t target = Dword(data, entry + 4);
    Resource resource = partial;
    if (level == 0) {
      resource.type = KeyOf(base, name);
    } else if (level == 1) {
      resource.name = KeyOf(base, name);
    } else {
      resource.language = static_cast<std::uint16_t>(name);
    }
    if (target & kHighBit) {
      if (level >= 2 ||
          !ReadResourceDirectory(base, base + (target & ~kHighBit), level + 1,
                                 resource, error)) {
        if (error.empty()) error = "resource tree too deep";
        return false;
      }
      continue;
    }
    const std::size_t leaf = base + target;
    const auto at = Offset(Dword(data, leaf));
    const std::uint32_t size = Dword(data, leaf + 4);
    if (level != 2 || !at || *at + size > data.size()) {
      error = "bad resource data entry";
      return false;
    }
    resource.data.assign(
        bytes_.begin() + static_cast<std::ptrdiff_t>(*at),
        bytes_.begin() + static_cast<std::ptrdiff_t>(*at + size));
    resources_.push_back(std::move(resource));
  }
  return true;
}

}  // namespace zelvora::pe
