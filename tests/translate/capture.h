// Captures what a piece of code prints on standard output.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

inline std::string capture_stdout(const std::function<void()> &body) {
  fflush(stdout);
  char name[] = "/tmp/vela_capture_XXXXXX";
  int fd = mkstemp(name);
  if (fd < 0) return "<no temporary file>";
  int saved = dup(1);
  dup2(fd, 1);
  body();
  fflush(stdout);
  dup2(saved, 1);
  close(saved);
  std::string text;
  if (FILE *f = fopen(name, "r")) {
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) text.append(buffer, n);
    fclose(f);
  }
  close(fd);
  unlink(name);
  return text;
}
