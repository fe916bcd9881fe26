#pragma once
// An overview that is only the document: for the map tool and tests, where no window shows it.

#include "MapFile.h"

class TDocumentOverview : public TOverviewTarget {
public:
  TDocumentOverview(TMapDocument& doc, TColor currentColor, TColor faceColor)
    : Doc(doc), CurrentColor(currentColor), FaceColor(faceColor) {}
  void SelectSizeEntry(int index) override { SelectedIndex = index; }
  void ResetOverview() override
  {
    Doc.SetMapSizeIndex(SelectedIndex);
    Doc.ResetColorRaster(CurrentColor, FaceColor);
  }
  int SelectedIndex = -1;

private:
  TMapDocument& Doc;
  TColor CurrentColor;
  TColor FaceColor;
};
