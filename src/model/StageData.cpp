/*
 * Keeps the document's objects together with the selection, the primary object and the background
 * picture; RemoveObject and ClearObjects drop an object from Selection and Primary as they take it
 * out of Objects.
 */
#include "model/StageData.h"

#include <algorithm>

#include "util/FileIo.h"

namespace lumaplot {

TStageData::TStageData(void* owner) : Owner(owner) {}

TStageData::~TStageData() { ClearObjects(); }

int32_t TStageData::MaxOrder(int32_t kind) const {
  int32_t result = -1;
  for (const TLightCell* cell : Objects) {
    if (cell->Kind == kind) result = std::max(result, cell->Order);
  }
  return result;
}

void TStageData::AddObject(TLightCell* cell) {
  AppendObject(cell);
  SortObjects();
}

void TStageData::AppendObject(TLightCell* cell) {
  cell->Canvas = Canvas;
  // A new object comes marked; counted, so the next refresh looks for it.
  if (cell->NeedsDraw()) cell->SetNeedsDraw();
  Objects.push_back(cell);
}

void TStageData::SortObjects() { SortCells(Objects, CompareKindOrder); }

TLightCell* TStageData::RemoveObject(TLightCell* cell) {
  const auto found = std::find(Objects.begin(), Objects.end(), cell);
  if (found == Objects.end()) return nullptr;
  Objects.erase(found);
  std::erase(Selection, cell);
  cell->Selected = false;
  if (Primary == cell) Primary = nullptr;
  return cell;
}

void TStageData::DeleteObject(TLightCell* cell) { FreeCell(RemoveObject(cell)); }

void TStageData::ClearObjects() {
  // These are emptied first, so neither points at a freed object.
  Selection.clear();
  Primary = nullptr;
  for (TLightCell* cell : Objects) FreeCell(cell);
  Objects.clear();
}

bool TStageData::LoadBackground(PictureLoader* loader, const TPathResolver& resolve,
                                std::string* error) {
  // Released first, so any failure below leaves no picture.
  Background.reset();
  if (BgImage.empty()) {
    if (error) *error = "no background picture is named";
    return false;
  }
  // A copy, because the resolver may rewrite it while BgImage keeps the stored name.
  std::string path = BgImage;
  const bool found = resolve ? resolve(path) : FileExists(path);
  if (!found) {
    if (error) *error = "background picture not found: " + path;
    return false;
  }
  if (loader == nullptr) {
    if (error) *error = "no picture loader";
    return false;
  }
  Background = loader->LoadPicture(path, error);
  return Background != nullptr;
}

}  // namespace lumaplot
