/*
 * Declares a table cell that is also the delegate and data source of the page controller it holds.
 * The before and after methods answer the neighbouring card, the finish method takes over the
 * colour of the card now shown, and animatePreview keeps the icon preview pulsing.
 */
#pragma once

#include "host/preferences/PSTableCell.h"
#include "host/uikit/UIPageViewController.h"

#include <vector>

// The colour page's cell: a live preview of the style being coloured above twelve colour cards that a
// swipe turns, wrapping around both ways.
class cards : public PSTableCell {
    TRIVELA_OBJECT(cards, PSTableCell)
public:
    cards* initWithSpecifier(Ref<PSSpecifier> specifier) override;
    CGFloat preferredHeightForWidth(CGFloat width) override;
    std::optional<std::string> getValue() const;

    id pageViewControllerViewControllerBeforeViewController(const id& pager, const id& page);
    id pageViewControllerViewControllerAfterViewController(const id& pager, const id& page);
    void pageViewControllerDidFinishAnimatingPreviousViewControllersTransitionCompleted(
        const id& pager, BOOL finished, const std::vector<Ref<UIViewController>>& previous, BOOL completed);
    NSInteger presentationCountForPageViewController(const id& pager);
    void animatePreview(BOOL visible);

    Ref<UIPageViewController> pager() const { return _controller; }

private:
    void buildPreview(CGFloat usedWidth);
    Ref<UIViewController> makeCard(std::size_t index, CGFloat usedWidth);
    void showColour(const Ref<UIColor>& colour);
    long indexOf(const id& page) const;

    // One page per card, in the order of cardColorNames, so a position here is also a card index.
    std::vector<Ref<UIViewController>> controllers;
    Ref<UIPageViewController> _controller;
};
