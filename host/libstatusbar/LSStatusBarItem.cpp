/*
 * Keeps a status item's state and passes its changes on to the process-wide server. The first init
 * puts the item on the server's list, a setter that really changes a value makes the server run
 * its observer, and destruction takes the item off again. The m_registered flag ties these steps
 * together: until init has run, the setters only store their value.
 */
#include "host/libstatusbar/LSStatusBarItem.h"

#include "host/libstatusbar/LSStatusBarServer.h"

TRIVELA_CLASS(LSStatusBarItem, [](ClassBuilder<LSStatusBarItem>& cls) {
    cls.method<&LSStatusBarItem::initWithIdentifierAlignment>("initWithIdentifier:alignment:");
    cls.method<&LSStatusBarItem::identifier>("identifier");
    cls.method<&LSStatusBarItem::alignment>("alignment");
    cls.method<&LSStatusBarItem::imageName>("imageName");
    cls.method<&LSStatusBarItem::setImageName>("setImageName:");
    cls.method<&LSStatusBarItem::imageDirectory>("imageDirectory");
    cls.method<&LSStatusBarItem::setImageDirectory>("setImageDirectory:");
    cls.method<&LSStatusBarItem::isVisible>("isVisible");
    cls.method<&LSStatusBarItem::setVisible>("setVisible:");
});

LSStatusBarItem::~LSStatusBarItem() {
    // The server's list holds plain pointers, so the item must leave it before its memory goes.
    if (m_registered)
        LSStatusBarServer::shared().remove(this, {});
}

LSStatusBarItem* LSStatusBarItem::initWithIdentifierAlignment(const std::string& identifier,
                                                              NSInteger alignment) {
    m_identifier = identifier;
    m_alignment = alignment;
    // add() runs the observer at once, so identifier and alignment are stored first. The flag
    // keeps a repeated init from listing the item twice.
    if (!m_registered) {
        m_registered = true;
        LSStatusBarServer::shared().add(this, {});
    }
    return this;
}

void LSStatusBarItem::setImageName(const std::string& imageName) {
    if (imageName == m_imageName)
        return;
    m_imageName = imageName;
    if (m_registered)
        LSStatusBarServer::shared().itemDidChange({});
}

void LSStatusBarItem::setImageDirectory(const std::string& imageDirectory) {
    if (imageDirectory == m_imageDirectory)
        return;
    m_imageDirectory = imageDirectory;
    if (m_registered)
        LSStatusBarServer::shared().itemDidChange({});
}

void LSStatusBarItem::setVisible(BOOL visible) {
    if (visible == m_visible)
        return;
    m_visible = visible;
    if (m_registered)
        LSStatusBarServer::shared().itemDidChange({});
}
