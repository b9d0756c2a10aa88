/*
 * Generates final exception classes from a single macro, which exists only within this header.
 * They share no base narrower than std::runtime_error, so a handler for that type catches them
 * all, but along with unrelated runtime errors.
 */
#pragma once

#include <stdexcept>

// The readers' failures, each with its fixed text. Callers tell them apart by type.
namespace voskar::voskserial {

// The default constructor is the only way to supply the message, so what() returns the fixed text
// without a path or the key that was looked up. The closing semicolon belongs to the macro, so its
// uses need none.
#define VOSKSERIAL_DAT_EXCEPTION(name, text)                                                                                     \
    class name final : public std::runtime_error {                                                                               \
    public:                                                                                                                      \
        name() : std::runtime_error(text) {}                                                                                     \
    };

// This use defines a class whose default-constructed object returns "Flatbuffer .dat file not
// found" from what(). The names below begin with either Flatbuffer or FlatBuffer, so a
// case-sensitive search for one spelling finds only some of them.
VOSKSERIAL_DAT_EXCEPTION(FlatbufferDatFileNotFoundException, "Flatbuffer .dat file not found")
VOSKSERIAL_DAT_EXCEPTION(FlatbufferDatFileReadableException, "Flatbuffer .dat file not readable")
VOSKSERIAL_DAT_EXCEPTION(FlatbufferDatSampleRateNotFoundException, "sample rate doesn't exist in the loaded Flatbuffer .dat file")
VOSKSERIAL_DAT_EXCEPTION(FlatBufferDatFileHpcNameNotFoundException,
                         "Headphone type doesn't exist in the loaded Flatbuffer .dat file")
VOSKSERIAL_DAT_EXCEPTION(FlatBufferDatFilePbrirPositionNotFoundException,
                         "Speaker position doesn't exist in the loaded Flatbuffer .dat file")
VOSKSERIAL_DAT_EXCEPTION(FlatBufferDatFilePbrirIdNotFoundException, "Id doesn't exist in the loaded Flatbuffer .dat file")
VOSKSERIAL_DAT_EXCEPTION(FlatBufferDatFilePbrirListenerOrientationNotFoundException,
                         "Listener orientation doesn't exist in the loaded Flatbuffer .dat file")
VOSKSERIAL_DAT_EXCEPTION(FlatBufferDatFileHrirNotFoundException, "HrirSet doesn't exist in the loaded Flatbuffer .dat file")
VOSKSERIAL_DAT_EXCEPTION(FlatBufferDatFileMtNameNotFoundException, "Material IR doesn't exist in the loaded Flatbuffer .dat file")
VOSKSERIAL_DAT_EXCEPTION(FlatBufferDatFileRirNameNotFoundException,
                         "VirtualAcoustics::Type doesn't exist in the loaded Flatbuffer .dat file")
VOSKSERIAL_DAT_EXCEPTION(FlatBufferDatFileVndNameNotFoundException,
                         "VelvetNoiseDecorrelation IR doesn't exist in the loaded Flatbuffer .dat file")

#undef VOSKSERIAL_DAT_EXCEPTION

} // namespace voskar::voskserial
