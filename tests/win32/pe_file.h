// A reader of the parts of a 32-bit Windows executable that the resource
// test looks at: the headers, the imported DLLs and the resource tree.
// Portable: it reads the file as bytes.
#ifndef ZELVORA_TESTS_WIN32_PE_FILE_H_
#define ZELVORA_TESTS_WIN32_PE_FILE_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace zelvora::pe {

// A resource type or name: a number, or a text (upper-case UTF-8).
struct ResourceKey {
  std::optional<std::uint16_t> number;
  std::string name;
  friend bool operator==(const ResourceKey&, const ResourceKey&) = default;
};

struct Resource {
  ResourceKey type;
  ResourceKey name;
  std::uint16_t language = 0;
  std::vector<std::uint8_t> data;
};

struct Headers {
  std::uint16_t machine = 0;
  std::uint16_t optional_magic = 0;  // 0x10B for PE32
  std::uint16_t subsystem = 0;
  std::uint16_t characteristics = 0;
  std::uint32_t time_stamp = 0;    // seconds since 1970 when linked, or 0
  std::uint32_t symbol_table = 0;  // file offset of COFF symbols, 0 if none
  std::uint32_t symbol_count = 0;
};

class PeFile {
 public:
  // The file at `path`, or nullopt with `error` set.
  static std::optional<PeFile> Load(const std::string& path,
                                    std::string& error);

  const Headers& header() const { return headers_; }
  const std::vector<std::string>& imported_dlls() const { return imports_; }
  const std::vector<Resource>& resources() const { return resources_; }

  // The resources of one type.
  std::vector<const Resource*> OfType(std::uint16_t type) const;

 private:
  PeFile() = default;
  bool Parse(std::string& error);
  std::optional<std::size_t> Offset(std::uint32_t rva) const;
  bool ReadResourceDirectory(std::size_t base, std::size_t directory, int level,
                             const Resource& partial, std::string& error);
  ResourceKey KeyOf(std::size_t base, std::uint32_t entry_name) const;

  struct Section {
    std::uint32_t rva, size, file_offset, file_size;
  };

  std::vector<std::uint8_t> bytes_;
  std::vector<Section> sections_;
  Headers headers_;
  std::vector<std::string> imports_;
  std::vector<Resource> resources_;
};

// Little-endian reads that stop at the end of the data (0 past it).
std::uint16_t Word(std::span<const std::uint8_t> data, std::size_t at);
std::uint32_t Dword(std::span<const std::uint8_t> data, std::size_t at);

// A zero-ended UTF-16 text from `at`, as UTF-8; `at` moves past its end.
std::string WideText(std::span<const std::uint8_t> data, std::size_t& at);

// `count` UTF-16 units from `at`, as UTF-8.
std::string WideText(std::span<const std::uint8_t> data, std::size_t at,
                     std::size_t count);

}  // namespace zelvora::pe

#endif  // ZELVORA_TESTS_WIN32_PE_FILE_H_
