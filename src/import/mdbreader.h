#pragma once

#include "import/accessreader.h"

// Reads Access files (Jet 3, Jet 4, ACE) with the mdbtools library. Meant for the child process
// only: a fault in the library ends the process that runs it.
namespace Import {

class MdbReader : public AccessReader {
public:
    void read(const QString &file, AccessSink &sink) override;
};

} // namespace Import
