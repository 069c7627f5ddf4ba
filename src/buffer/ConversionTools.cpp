#include "buffer/ConversionTools.h"

// Placeholder until the conversion tools land.
namespace fenro {
ConversionTools::ConversionTools(WindowInterface& ui) : m_ui(ui) {}
Outcome ConversionTools::BinToText() { return Outcome::None; }
Outcome ConversionTools::TextToBin() { return Outcome::None; }
} // namespace fenro
