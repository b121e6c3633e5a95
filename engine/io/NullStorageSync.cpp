#include "engine/io/StorageSync.h"

const char* StorageSync::GetJournalMode() { return "WAL"; }

void StorageSync::Committed(const std::string& /*path*/) {}
