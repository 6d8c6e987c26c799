#include "settings/RespringAlert.h"

#include "host/foundation/SystemCommand.h"
#include "host/uikit/UIAlertView.h"
#include "settings/PaneListController.h"

void showRespringAlert(const id& delegate) {
    Ref<UIAlertView> alert =
        alloc<UIAlertView>()->initWithTitleMessageDelegateCancelButtonTitleOtherButtonTitles(
            translated("resp"), translated("message_resp"), delegate, translated("cancel"),
            {translated("ok")});
    alert->show();
}

// A failed restart is not reported: the value is stored either way.
void answerRespringAlert(NSInteger buttonIndex) {
    if (buttonIndex == 1)
        host::system("killall SpringBoard");
}
