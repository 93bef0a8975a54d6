// ZIP archives through libarchive's writer, and the theme.cfg text.
#include "art/theme_archive.h"

#include <archive.h>
#include <archive_entry.h>

namespace quill::art {
namespace {

// 2024-01-01 00:00:00 UTC. The archive stores it as a DOS date in local time, so the generator
// runs in UTC (see main) for the bytes not to depend on the machine's time zone.
constexpr int64_t kEntryTime = 1704067200;

la_ssize_t AppendBytes(struct archive*, void* client, const void* buffer, size_t length) {
  auto* bytes = static_cast<Bytes*>(client);
  const auto* data = static_cast<const uint8_t*>(buffer);
  bytes->insert(bytes->end(), data, data + length);
  return la_ssize_t(length);
}

}  // namespace

Bytes ZipArchive(const std::vector<ArchiveEntry>& entries) {
  Bytes zip;
  struct archive* writer = archive_write_new();
  bool ok = archive_write_set_format_zip(writer) == ARCHIVE_OK &&
            archive_write_set_options(writer, "zip:compression=deflate") == ARCHIVE_OK &&
            // Written in one piece: no padding to tape blocks.
            archive_write_set_bytes_per_block(writer, 0) == ARCHIVE_OK &&
            archive_write_open2(writer, &zip, nullptr, AppendBytes, nullptr, nullptr) == ARCHIVE_OK;
  for (const ArchiveEntry& entry : entries) {
    if (!ok) break;
    struct archive_entry* header = archive_entry_new();
    archive_entry_set_pathname(header, entry.name.c_str());
    archive_entry_set_size(header, la_int64_t(entry.data.size()));
    archive_entry_set_filetype(header, AE_IFREG);
    archive_entry_set_perm(header, 0644);
    archive_entry_set_mtime(header, kEntryTime, 0);
    archive_entry_set_uid(header, 0);
    archive_entry_set_gid(header, 0);
    ok = archive_write_header(writer, header) == ARCHIVE_OK &&
         archive_write_data(writer, entry.data.data(), entry.data.size()) ==
             la_ssize_t(entry.data.size());
    archive_entry_free(header);
  }
  ok = archive_write_close(writer) == ARCHIVE_OK && ok;
  archive_write_free(writer);
  if (!ok) zip.clear();
  return zip;
}

std::string ThemeConfig(std::string_view display_name, const std::vector<ThemeConfigLine>& buttons,
                        const std::vector<ThemeConfigLine>& icons) {
  std::string text = "[Theme]\r\nName=";
  text += display_name;
  text += "\r\n";
  auto section = [&text](std::string_view name, const std::vector<ThemeConfigLine>& lines) {
    text += "\r\n[";
    text += name;
    text += "]\r\n";
    for (const ThemeConfigLine& line : lines) text += line.key + "=" + line.value + "\r\n";
  };
  section("Buttons", buttons);
  section("Icons", icons);
  return text;
}

}  // namespace quill::art
