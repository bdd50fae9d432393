/*
 * Packs the values one thumbnail is to show into a single object, replacing whatever an earlier
 * call stored.
 */
#include "editor/chooser/pages/preview_types.h"

#include <utility>

namespace qz {

void TSinglePreviewContent::PackPreviewContent(std::string AName, std::string ASource, TPreviewTypeEnum APreviewType,
                                               std::string ABoardSequence, bool AIsNormalUse,
                                               const QImage* ANormalBmp, const QImage* APushedBmp) {
  FFileName = std::move(AName);
  FFileSource = std::move(ASource);
  FPreviewType = APreviewType;
  FBoardSequence = std::move(ABoardSequence);
  FIsNormalUse = AIsNormalUse;
  // The deep copy lets the caller free or repaint its image afterwards; a null pointer clears the
  // earlier picture.
  FNormalBmp = ANormalBmp ? std::optional<QImage>(ANormalBmp->copy()) : std::nullopt;
  FPushedBmp = APushedBmp ? std::optional<QImage>(APushedBmp->copy()) : std::nullopt;
}

}  // namespace qz
