#pragma once
// Receives the decoded rows of a map-sized image straight in the document's layout (colours by
// row, levels by column), held apart until the whole file has decoded; other images are only
// checked.

#include "MapDocument.h"
#include "PngRowSink.h"

#include <cstdint>
#include <vector>

class TMapDecodeSink : public TPngRowSink {
public:
  explicit TMapDecodeSink(std::uint64_t unkeptBudget);
  ~TMapDecodeSink() override;
  TMapDecodeSink(const TMapDecodeSink&) = delete;
  TMapDecodeSink& operator=(const TMapDecodeSink&) = delete;

  void Start(const TPngHeader& header, const TPngColorMap& colors) override;
  void Row(const TPngPass& pass, std::uint32_t row, const std::uint8_t* raw) override;
  std::uint64_t CheckBudget() const override;

  bool Kept() const { return Keeping; }
  // Copies the kept square into the document: colours, and levels as 255 - alpha.
  void CopyInto(TMapDocument& doc) const;

  struct TPlanes;

private:
  std::uint64_t UnkeptBudget;
  TPlanes* Planes;
  bool OwnPlanes = false;
  const TPngHeader* Header = nullptr;
  const TPngColorMap* Colors = nullptr;
  bool Keeping = false;
  bool DirectRows = false;
  int Side = 0;
};
