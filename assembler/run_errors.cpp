/*
 * Turns failed file operations and numbered run-time errors into the message shown for them. A
 * failed call's errno goes through RunErrorCode to a code of the table, ThrowReadError and
 * ThrowWriteError carry that code out as a RunError, and RunErrorText finds the message for a
 * code. The table is constant, so the functions share no state that changes.
 */
#include "assembler/run_errors.h"

#include <cerrno>

namespace tamselo {

namespace {

struct CodeText {
  int code;
  const char *text;
};

// The codes come in bands with gaps between them (1 to 18, 100 to 106, 150 to 162, 200 to 216), so
// a code is no index into the table and has to be searched for. A code that RunErrorCode returns
// needs a row here, else its message is the unrecognized one.
constexpr CodeText kRunErrors[] = {
    {1, "DOS Error: Invalid function number."},
    {2, "DOS Error: File not found."},
    {3, "DOS Error: Path not found."},
    {4, "DOS Error: No handle available: all in use."},
    {5, "DOS Error: Access denied."},
    {6, "DOS Error: Invalid handle."},
    {7, "DOS Error: Memory control blocks are invalid."},
    {8, "DOS Error: Not enough memory."},
    {9, "DOS Error: Invalid memory block address."},
    {10, "DOS Error: Invalid SET command strings (environment)."},
    {11, "DOS Error: Invalid format."},
    {12, "DOS Error: Invalid file access code."},
    {13, "DOS Error: Invalid data."},
    {14, "DOS Error: Reserved (no error?)."},
    {15, "DOS Error: Invalid drive specification."},
    {16, "DOS Error: Requested removing current directory."},
    {17, "DOS Error: Files must be on same device."},
    {18, "DOS Error: No more files."},
    {100, "I/O Error: Disk read error."},
    {101, "I/O Error: Disk write error."},
    {102, "I/O Error: File not assigned."},
    {103, "I/O Error: File not open."},
    {104, "I/O Error: File not open for input."},
    {105, "I/O Error: File not open for output."},
    {106, "I/O Error: Invalid numeric format."},
    {150, "Critical Error: Disk is write-protected."},
    {151, "Critical Error: Unknown unit."},
    {152, "Critical Error: Drive not ready."},
    {153, "Critical Error: Unknown command."},
    {154, "Critical Error: CRC error in data."},
    {155, "Critical Error: Bad drive request structure length."},
    {156, "Critical Error: Disk seek error."},
    {157, "Critical Error: Unknown media type."},
    {158, "Critical Error: Sector not found."},
    {159, "Critical Error: Printer out of paper."},
    {160, "Critical Error: Device write fault."},
    {161, "Critical Error: Device read fault."},
    {162, "Critical Error: Hardware failure."},
    {200, "*** FATAL ERROR: Division by zero."},
    {201, "*** FATAL ERROR: Range check error."},
    {202, "*** FATAL ERROR: Stack overflow error."},
    {203, "*** FATAL ERROR: Heap overflow error."},
    {204, "*** FATAL ERROR: Invalid pointer operation."},
    {205, "*** FATAL ERROR: Floating point overflow."},
    {206, "*** FATAL ERROR: Floating point underflow."},
    {207, "*** FATAL ERROR: Invalid floating point operation."},
    {208, "*** FATAL ERROR: Overlay manager not installed."},
    {209, "*** FATAL ERROR: Overlay file read error."},
    {210, "*** FATAL ERROR: Object not initialized."},
    {211, "*** FATAL ERROR: Call to abstract method."},
    {212, "*** FATAL ERROR: Stream registration error."},
    {213, "*** FATAL ERROR: Collection index out of range."},
    {214, "*** FATAL ERROR: Collection overflow error."},
    {215, "*** FATAL ERROR: Arithmetic overflow error."},
    {216, "*** FATAL ERROR: General Protection fault."},
};

} // namespace

std::string RunErrorText(int code) {
  // Zero has no row, so without this test it would come out as "Unrecognized error: 0."
  if (code == 0)
    return "";
  for (const CodeText &e : kRunErrors)
    if (e.code == code)
      return e.text;
  // A code from a gap, such as 19, ends here as "Unrecognized error: 19."
  return "Unrecognized error: " + std::to_string(code) + ".";
}

int RunErrorCode(int err, bool writing) {
  switch (err) {
  case ENOENT: return 2;
  case ENOTDIR: return 3;
  case EMFILE: return 4;
  case EACCES:
  case EPERM: return 5;
  case EBADF: return 6;
  case ENOMEM: return 8;
  case EROFS: return 150;
  case ENOSPC: return 101;
  // The direction matters only for an errno without a case of its own: EIO gives 100 on a read and
  // 101 on a write, while ENOSPC gives 101 either way.
  default: return writing ? 101 : 100;
  }
}

// RunError::text stays empty, so the message is the one that belongs to the code.
void ThrowReadError(int err) { throw RunError{RunErrorCode(err, false)}; }
void ThrowWriteError(int err) { throw RunError{RunErrorCode(err, true)}; }

} // namespace tamselo
