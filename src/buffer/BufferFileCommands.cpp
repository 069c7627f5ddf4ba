#include "buffer/BufferFileCommands.h"

// Placeholder until the file commands land.
namespace fenro {
BufferFileCommands::BufferFileCommands(WindowInterface& ui, ImageBuffer& buffer) : m_ui(ui), m_buffer(buffer) {}
Outcome BufferFileCommands::ReadToBuffer(std::uint8_t) { return Outcome::None; }
Outcome BufferFileCommands::WriteFromBuffer(std::optional<std::uint32_t>) { return Outcome::None; }
Outcome BufferFileCommands::CompareToBuffer(std::optional<std::uint32_t>) { return Outcome::None; }
} // namespace fenro
