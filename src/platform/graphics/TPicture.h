/*
 * Exposes a picture whose content is always a single bitmap. Every size query, copy, load and save
 * forwards to Bitmap, and failures come back as the bitmap's Status.
 */
#pragma once

#include <string>

#include "platform/core/Status.h"
#include "platform/graphics/TBitmap.h"

// The picture of an image control: always a bitmap here.
class TPicture {
  public:
    TBitmap Bitmap;

    int Width() const { return Bitmap.Width(); }
    int Height() const { return Bitmap.Height(); }
    bool Empty() const { return Bitmap.Empty(); }
    void Assign(const TPicture& other) { Bitmap.Assign(other.Bitmap); }
    Status LoadFromFile(const std::string& path) { return Bitmap.LoadFromFile(path); }
    // The file format and name origin pass straight through to the bitmap.
    Status SaveToFile(const std::string& path,
                      TImageFileFormat format = TImageFileFormat::ByExtension,
                      NameOrigin origin = NameOrigin::User) const {
        return Bitmap.SaveToFile(path, format, origin);
    }
};
