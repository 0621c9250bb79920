/*
 * Implements a light cell's draw and move marks, its ring of past positions, and the creating,
 * copying and comparing of cells. The history is a ring of kPosHistorySize entries: HistoryIndex
 * points at the newest entry, and UndoCount and RedoCount hold how far undo and redo may go. Undo
 * and redo swap the cell's position with an entry, so one entry serves both directions.
 */
#include "model/LightCell.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "util/CaseFold.h"

namespace lumaplot {
namespace {

// Sign of a - b without overflow.
int Sign(int64_t a, int64_t b) { return a < b ? -1 : (a > b ? 1 : 0); }

void SwapPosition(TLightCell& cell, TPosEntry& entry) {
  std::swap(cell.X1, entry.X1);
  std::swap(cell.Y1, entry.Y1);
  std::swap(cell.X2, entry.X2);
  std::swap(cell.Y2, entry.Y2);
  std::swap(cell.Angle, entry.Angle);
}

// Relaxed: a count that only grows, read by the thread that draws.
std::atomic<uint64_t> drawMarks{0};

}  // namespace

uint64_t DrawMarks() { return drawMarks.load(std::memory_order_relaxed); }

void TLightCell::SetNeedsDraw(bool on) {
  // Every call that sets the mark adds to the count, even on a cell that is already marked.
  if (on) drawMarks.fetch_add(1, std::memory_order_relaxed);
  State = on ? (State | kStateNeedsDraw) : (State & ~kStateNeedsDraw);
}

void TLightCell::SetMoving(bool on) {
  State = on ? (State | kStateMoving) : (State & ~kStateMoving);
}

void TLightCell::PushPosition() {
  HistoryIndex = (HistoryIndex + 1) % kPosHistorySize;
  PosHistory[static_cast<size_t>(HistoryIndex)] = {X1, Y1, X2, Y2, Angle};
  // Once the ring is full, each push overwrites the oldest entry, so the count stops at the ring
  // size; any new push ends the redo chain.
  if (UndoCount < kPosHistorySize) ++UndoCount;
  RedoCount = 0;
}

bool TLightCell::UndoPosition() {
  if (UndoCount <= 0 || HistoryIndex < 0) return false;
  // Example: at A, a push stores A and the cell then moves to B. Undo swaps, leaving the cell at A
  // and the entry holding B; Redo steps the index back onto that entry and swaps again, giving B.
  SwapPosition(*this, PosHistory[static_cast<size_t>(HistoryIndex)]);
  SetNeedsDraw();
  HistoryIndex = HistoryIndex == 0 ? kPosHistorySize - 1 : HistoryIndex - 1;
  --UndoCount;
  if (RedoCount < kPosHistorySize) ++RedoCount;
  return true;
}

bool TLightCell::RedoPosition() {
  if (RedoCount <= 0) return false;
  HistoryIndex = (HistoryIndex + 1) % kPosHistorySize;
  SwapPosition(*this, PosHistory[static_cast<size_t>(HistoryIndex)]);
  SetNeedsDraw();
  if (UndoCount < kPosHistorySize) ++UndoCount;
  --RedoCount;
  return true;
}

TLightCell* NewCell() { return new TLightCell(); }

TLightCell* CopyCell(const TLightCell& source) { return new TLightCell(source); }

TLightCell* NewCellLike(const TLightCell& source) {
  TLightCell* copy = CopyCell(source);
  const TLightCell fresh;
  // Everything is copied except the position history, state marks, ValueRect and ShownChannel,
  // which take a default cell's values.
  copy->PosHistory = fresh.PosHistory;
  copy->UndoCount = fresh.UndoCount;
  copy->RedoCount = fresh.RedoCount;
  copy->HistoryIndex = fresh.HistoryIndex;
  copy->State = fresh.State;
  copy->ValueRect = fresh.ValueRect;
  copy->ShownChannel = fresh.ShownChannel;
  return copy;
}

void FreeCell(TLightCell* cell) { delete cell; }

int CompareNamesNoCase(std::string_view a, std::string_view b) { return CompareFoldedCase(a, b); }

int CompareKindOrder(const TLightCell* a, const TLightCell* b) {
  if (const int c = Sign(a->Kind, b->Kind)) return c;
  return Sign(a->Order, b->Order);
}

int CompareNameChannel(const TLightCell* a, const TLightCell* b) {
  if (const int c = CompareNamesNoCase(a->Fixture.Name, b->Fixture.Name)) return c;
  if (const int c = Sign(a->StartCh, b->StartCh)) return c;
  if (const int c = Sign(a->X1, b->X1)) return c;
  return Sign(a->Y1, b->Y1);
}

int CompareChannelName(const TLightCell* a, const TLightCell* b) {
  if (const int c = Sign(a->StartCh, b->StartCh)) return c;
  if (const int c = CompareNamesNoCase(a->Fixture.Name, b->Fixture.Name)) return c;
  if (const int c = Sign(a->X1, b->X1)) return c;
  return Sign(a->Y1, b->Y1);
}

int CompareX(const TLightCell* a, const TLightCell* b) {
  if (const int c = Sign(a->X1, b->X1)) return c;
  return Sign(a->Y1, b->Y1);
}

int CompareY(const TLightCell* a, const TLightCell* b) {
  if (const int c = Sign(a->Y1, b->Y1)) return c;
  return Sign(a->X1, b->X1);
}

}  // namespace lumaplot
