#pragma once

#include "framework/db/data_link.h"

namespace framework {

// Makes a record of a link's window the active one while it lives: fields read that record, and
// no one is told. The record that was active comes back on every way out.
class TActiveRecordGuard {
 public:
  TActiveRecordGuard(TDataLink& Link, int Record) : FLink(Link), FSaved(Link.ActiveRecord()) {
    FLink.SetActiveRecord(Record);
  }
  ~TActiveRecordGuard() { FLink.SetActiveRecord(FSaved); }
  TActiveRecordGuard(const TActiveRecordGuard&) = delete;
  TActiveRecordGuard& operator=(const TActiveRecordGuard&) = delete;

 private:
  TDataLink& FLink;
  int FSaved;
};

}  // namespace framework
