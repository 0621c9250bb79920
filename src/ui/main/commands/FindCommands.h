#pragma once
// Finding lights of the current document by the type and channel chosen on the find
// tool bar, and stepping through the selected lights; each ends with the view
// centred on the document's primary light. GUI thread only.
namespace lumaplot {

struct TCommandContext;

// Selects the lights of the find lists' type and channel ("All" for any); status
// panel 3 tells how many were found, or "見つかりません".
void FindBtnClick(TCommandContext& context);
// The next (or previous) selected light becomes the primary and is shown.
void NxtSelBtnClick(TCommandContext& context);
void PrvSelBtnClick(TCommandContext& context);

}  // namespace lumaplot
