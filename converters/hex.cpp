#include "converters/hex.h"

#include <algorithm>
#include <memory>

#include "platform/output_file.h"

void AddrRange::print(std::ostream &os) const {
  os << "AddrRange:  cStart=" << hexPrint(cStart, 4) << ", cEnd=" << hexPrint(cEnd, 4) << "\n";
}

void HexRange::print(std::ostream &os) const {
  os << "HexRange: cStart=" << hexPrint(cStart, 4) << ", size=" << cData.size() << "\n";
  cData.print(os);
}

bool hexrange_less(const HexRange &a, const HexRange &b) { return a.cStart < b.cStart; }

void Hex::print(std::ostream &os) const {
  os << "Hex: cFileBaseName=" << cFileBaseName << "\n";
  for (const HexRange &r : cRanges)
    r.print(os);
}

void Hex::sortRanges() { std::sort(cRanges.begin(), cRanges.end(), hexrange_less); }

namespace {
const char kDigits[] = "0123456789ABCDEF";

void putByte(char *&out, unsigned value) {
  *out++ = kDigits[(value >> 4) & 0xF];
  *out++ = kDigits[value & 0xF];
}
} // namespace

void appendHexRecord(std::string &out, unsigned type, uint16_t address, const unsigned char *data,
                     unsigned count) {
  // ":", count, address, type, the data, the checksum, CR LF.
  char record[1 + 2 + 4 + 2 + 2 * 255 + 2 + 2];
  char *p = record;
  unsigned sum = count + (address >> 8) + (address & 0xFF) + type;
  *p++ = ':';
  putByte(p, count);
  putByte(p, address >> 8);
  putByte(p, address & 0xFF);
  putByte(p, type);
  for (unsigned i = 0; i < count; ++i) {
    putByte(p, data[i]);
    sum += data[i];
  }
  putByte(p, (0x100 - (sum & 0xFF)) & 0xFF);
  *p++ = '\r';
  *p++ = '\n';
  out.append(record, static_cast<std::size_t>(p - record));
}

// The records of one file, handed to its stream in large pieces.
class HexRecordFile {
public:
  explicit HexRecordFile(std::FILE *file) : cFile(file) {}
  ~HexRecordFile() { flush(); }
  void record(unsigned type, uint16_t address, const unsigned char *data, unsigned count) {
    appendHexRecord(cText, type, address, data, count);
    if (cText.size() >= kPiece)
      flush();
  }
  // Write errors show at the commit, which asks the stream.
  void flush() {
    if (!cText.empty())
      std::fwrite(cText.data(), 1, cText.size(), cFile);
    cText.clear();
  }

private:
  static constexpr std::size_t kPiece = 64 * 1024;
  std::FILE *cFile;
  std::string cText;
};

bool Hex::doLinearAddressRecord(HexRecordFile &file, uint32_t address, HexFormat format, bool first) {
  static uint32_t prevAddr = 0;
  if (first)
    prevAddr = address;
  if (format != INHX32)
    return address < 0x10000;
  if (first || (address >> 16) != (prevAddr >> 16)) {
    prevAddr = address;
    unsigned char upper[2] = {static_cast<unsigned char>(address >> 24),
                              static_cast<unsigned char>(address >> 16)};
    file.record(4, 0, upper, 2);
  }
  return true;
}

bool Hex::write(HexFormat format) {
  std::vector<std::string> names;
  if (format == INHX8S) {
    names.push_back(cFileBaseName + ".hxl");
    names.push_back(cFileBaseName + ".hxh");
  } else {
    names.push_back(cFileBaseName + ".hex");
  }
  std::vector<std::unique_ptr<platform::OutputFile>> files;
  for (const std::string &name : names) {
    files.push_back(std::make_unique<platform::OutputFile>());
    if (!files.back()->open(name, true)) {
      Error::report(Error::E_ERROR, "Hex::write()",
                    "Could not open hex file '" + name + "' for writing.");
      return false;
    }
  }
  auto tooHigh = [] {
    Error::report(Error::E_ERROR, "Hex::doLinearAddressRecord()",
                  "Selected hex format does not support byte addresses above 64kb; use INHX32 "
                  "format!");
    return false;
  };

  sortRanges();
  std::vector<std::unique_ptr<HexRecordFile>> records;
  for (auto &file : files)
    records.push_back(std::make_unique<HexRecordFile>(file->stream()));
  bool first = true;
  for (const HexRange &piece : cRanges) {
    const unsigned char *bytes = reinterpret_cast<const unsigned char *>(piece.cData.bytes());
    unsigned long size = piece.cData.size();
    if (format != INHX8S) {
      HexRecordFile &f = *records[0];
      uint32_t address = piece.cStart;
      unsigned long index = 0;
      while (index < size) {
        if (!doLinearAddressRecord(f, address, format, first))
          return tooHigh();
        first = false;
        unsigned long n = std::min<unsigned long>(16 - address % 16, size - index);
        f.record(0, static_cast<uint16_t>(address), bytes + index, static_cast<unsigned>(n));
        address += static_cast<uint32_t>(n);
        index += n;
      }
    } else {
      // The byte at byte address a is the low (a even) or high (a odd) byte
      // of word a / 2, so each file takes every other byte of the piece,
      // whatever address the piece starts at and however long it is.
      for (unsigned half = 0; half < 2; ++half) {
        HexRecordFile &f = *records[half];
        unsigned long index = (piece.cStart + half) % 2; // first byte of this half
        uint32_t word = static_cast<uint32_t>((uint64_t{piece.cStart} + index) / 2);
        while (index < size) {
          if (!doLinearAddressRecord(f, word, format, first))
            return tooHigh();
          first = false;
          unsigned long left = (size - index + 1) / 2;
          unsigned long n = std::min<unsigned long>(16 - word % 16, left);
          unsigned char record[16];
          for (unsigned long k = 0; k < n; ++k)
            record[k] = bytes[index + 2 * k];
          f.record(0, static_cast<uint16_t>(word), record, static_cast<unsigned>(n));
          word += static_cast<uint32_t>(n);
          index += 2 * n;
        }
      }
    }
  }
  for (auto &f : records) {
    f->record(1, 0, nullptr, 0);
    f->flush();
  }
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!files[i]->commit()) {
      Error::report(Error::E_ERROR, "Hex::write()",
                    "Could not write hex file '" + names[i] + "'.");
      return false;
    }
  return true;
}
