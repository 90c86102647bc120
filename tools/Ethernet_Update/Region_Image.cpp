// The decision which image a region runs after a write, from its progress and the device's Identity.
// SPDX-License-Identifier: LicenseRef-RO40210
#include "Ethernet_Update/Region_Image.h"

const char* Region_Image_Text(TRegion_Image image)
{
    switch (image) {
    case TRegion_Image::Previous: return "previous image";
    case TRegion_Image::New: return "new image";
    case TRegion_Image::Empty: return "empty";
    case TRegion_Image::Not_Known: return "not known";
    }
    return "not known";
}

TRegion_Image Region_After(TWrite_Progress progress, const std::optional<TDevice_Packet>& identity, size_t region, uint8_t valid_bit,
                           const TImage_Summary& file)
{
    if (!identity) return TRegion_Image::Not_Known;
    if (!(identity->Valid_Images & valid_bit)) return TRegion_Image::Empty;
    const bool could_hold_file = progress == TWrite_Progress::All_Sent || progress == TWrite_Progress::Acknowledged;
    // A device that held the same bytes before still runs its previous image when the write stopped short.
    if (!could_hold_file) return TRegion_Image::Previous;
    if (identity->Images.size() <= region) return progress == TWrite_Progress::Acknowledged ? TRegion_Image::New : TRegion_Image::Not_Known;
    return identity->Images[region] == file ? TRegion_Image::New : TRegion_Image::Previous;
}
