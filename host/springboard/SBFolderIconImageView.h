#pragma once

#include "host/springboard/SBIconImageView.h"

// A folder's picture: a frosted square holding small copies of its first nine apps' icons.
class SBFolderIconImageView : public SBIconImageView {
    TRIVELA_OBJECT(SBFolderIconImageView, SBIconImageView)

protected:
    Ref<UIImage> imageForIcon(SBIcon* icon) const override;
};
