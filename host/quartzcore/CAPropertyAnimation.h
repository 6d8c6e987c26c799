#pragma once

#include "host/quartzcore/CAAnimation.h"

// An animation of one key path of a layer ("opacity", "position", "transform.rotation.z"...).
class CAPropertyAnimation : public CAAnimation {
    TRIVELA_OBJECT(CAPropertyAnimation, CAAnimation)
public:
    static id animationWithKeyPath(Class* cls, const std::string& keyPath);

    const std::string& keyPath() const { return m_keyPath; }
    void setKeyPath(const std::string& keyPath) { m_keyPath = keyPath; }

    Ref<CAAnimation> copy() const override;

protected:
    void copySettingsTo(CAPropertyAnimation& other) const;

private:
    std::string m_keyPath;
};
