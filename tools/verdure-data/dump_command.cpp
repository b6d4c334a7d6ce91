/*
 * Turns a data file into its source one record at a time: each pass of the loop reads a record
 * into the same buffer, decodes it and writes its text. The header needs the record counts, so
 * they are worked out from the size the file had when it was opened, and each read is then held
 * against that size. A failure returns its message at once; success returns nothing, after a last
 * flush.
 */
#include "verdure-data/dump_command.hpp"

#include <span>

#include "verdure-data/file_io.hpp"
#include "verdure-data/record_text.hpp"
#include "verdure-data/source_writer.hpp"

namespace verdure::datatool {

std::optional<std::string> DumpDataFile(const std::filesystem::path& path,
                                        const datafiles::FileLayout& layout, std::ostream& out) {
  InputFile file(path);
  const std::string cannot_read = path.string() + ": cannot read: ";
  if (!file.problem().empty()) return cannot_read + file.problem();
  const auto length = static_cast<std::size_t>(layout.record_length);
  const std::size_t whole_records = file.size() / length;
  const std::size_t partial_length = file.size() % length;
  // With records of 125 bytes, a file of 300 gives 2 whole records and 50 bytes over, so 3 to
  // read.
  const std::size_t records = whole_records + (partial_length == 0 ? 0 : 1);
  const SourceWriter writer(layout);
  const std::string header = writer.Header(
      whole_records,
      partial_length == 0 ? std::nullopt : std::optional<std::size_t>(partial_length));
  std::string bytes(length, '\0');
  for (std::size_t number = 1; number <= records; ++number) {
    const std::size_t wanted = number <= whole_records ? length : partial_length;
    const auto count = file.Read(std::span(bytes.data(), wanted));
    if (!count) return cannot_read + file.problem();
    if (*count != wanted) return path.string() + ": changed while it was read";
    // The header waits for the first good read, so a file whose first read fails leaves `out`
    // untouched.
    if (number == 1) out << header;
    out << writer.Record(DecodeRecord(layout, std::string_view(bytes.data(), wanted)), number);
    if (!out) return "cannot write the source";
  }
  // The file must end where its size said; this read also tells a file whose size is 0 but
  // whose read fails.
  char beyond = 0;
  const auto more = file.Read(std::span(&beyond, 1));
  if (!more) return cannot_read + file.problem();
  if (*more != 0) return path.string() + ": changed while it was read";
  if (records == 0) out << header;
  if (!out.flush()) return "cannot write the source";
  return std::nullopt;
}

}  // namespace verdure::datatool
