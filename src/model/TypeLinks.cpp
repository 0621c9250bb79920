#include "model/TypeLinks.h"

namespace lumaplot {

void RelinkLightType(TLightCell& light, const TLightLib& library) {
  std::string name = light.Fixture.Name;
  if (library.IndexOfName(name, &light.Fixture) < 0 && !name.empty()) {
    light.Fixture.Name = std::move(name);
  }
  light.Width = light.Fixture.Width;
  light.Height = light.Fixture.Height;
}

void RelinkLightTypes(TStageData& doc, const TLightLib& library) {
  for (TLightCell* cell : doc.Objects) {
    if (cell == nullptr || cell->Kind != KindLight) continue;
    RelinkLightType(*cell, library);
    // The light may have changed its size, and its level text its place. The page is
    // painted anew after a relink; a level text still remembered at its old place
    // would be cleared there in the page colour, over what the page drew beneath it.
    cell->ValueRect = {};
    cell->SetNeedsDraw();
  }
}

}  // namespace lumaplot
