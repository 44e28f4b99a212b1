#include "foundation/cmd_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Base : public QV_ACmdTarget {
public:
    std::vector<std::string> calls;
    BOOL answer = TRUE;

    void OnOpen() { calls.push_back("Base::OnOpen"); }
    void OnSave() { calls.push_back("Base::OnSave"); }

    QV_DECLARE_MESSAGE_MAP()
};

QV_BEGIN_MESSAGE_MAP(Base, QV_ACmdTarget)
QV_ON_COMMAND(1, &Base::OnOpen)
QV_ON_COMMAND(2, &Base::OnSave)
QV_END_MESSAGE_MAP()

class Derived : public Base {
public:
    void OnOpen() { calls.push_back("Derived::OnOpen"); }
    void OnRange(UINT id) { calls.push_back("OnRange " + std::to_string(id)); }
    BOOL OnEx(UINT id) {
        calls.push_back("OnEx " + std::to_string(id));
        return answer;
    }
    BOOL OnBool() {
        calls.push_back("OnBool");
        return answer;
    }
    void OnUpdate(CCmdUI* ui) {
        calls.push_back("OnUpdate");
        ui->Enable(FALSE);
        if (!answer) ui->ContinueRouting();
    }
    void OnUpdateRange(CCmdUI*, UINT id) { calls.push_back("OnUpdateRange " + std::to_string(id)); }
    void OnNotify(void* extra) { calls.push_back(std::string("OnNotify ") + static_cast<const char*>(extra)); }
    BOOL OnNotifyEx(void*) {
        calls.push_back("OnNotifyEx");
        return answer;
    }
    void OnFirst(UINT) { calls.push_back("OnFirst"); }

    QV_DECLARE_MESSAGE_MAP()
};

QV_BEGIN_MESSAGE_MAP(Derived, Base)
QV_ON_COMMAND(1, &Derived::OnOpen)
QV_ON_COMMAND_RANGE(100, 110, &Derived::OnRange)
QV_ON_COMMAND_EX(200, &Derived::OnEx)
QV_ON_COMMAND_B(201, &Derived::OnBool)
QV_ON_UPDATE_COMMAND_UI(100, &Derived::OnUpdate)
QV_ON_UPDATE_COMMAND_UI_RANGE(300, 301, &Derived::OnUpdateRange)
QV_ON_MESSAGE_EXTRA(WM_NOTIFY, 5, 400, 400, &Derived::OnNotify)
QV_ON_MESSAGE_EXTRA_EX(WM_NOTIFY, 6, 400, 400, &Derived::OnNotifyEx)
QV_ON_COMMAND_RANGE(500, 510, &Derived::OnFirst)
QV_ON_COMMAND_RANGE(505, 505, &Derived::OnRange)  // the first match wins
QV_END_MESSAGE_MAP()

struct Route {
    const char* what;
    UINT id;
    int code;
    BOOL answer;          // what the handlers answer
    BOOL expected;        // OnCmdMsg's result
    const char* called;   // the handler called, "" for none
};

const Route kRoutes[] = {
    {"derived entry hides the base's", 1, CN_COMMAND, TRUE, TRUE, "Derived::OnOpen"},
    {"base entry reached through the chain", 2, CN_COMMAND, TRUE, TRUE, "Base::OnSave"},
    {"range, first id", 100, CN_COMMAND, TRUE, TRUE, "OnRange 100"},
    {"range, last id", 110, CN_COMMAND, TRUE, TRUE, "OnRange 110"},
    {"past the range", 111, CN_COMMAND, TRUE, FALSE, ""},
    {"handler's TRUE", 200, CN_COMMAND, TRUE, TRUE, "OnEx 200"},
    {"handler's FALSE", 200, CN_COMMAND, FALSE, FALSE, "OnEx 200"},
    {"BOOL () handler", 201, CN_COMMAND, FALSE, FALSE, "OnBool"},
    {"control code does not match a command", 100, 1, TRUE, FALSE, ""},
    {"notify message in the high word", 400, static_cast<int>(MAKELONG(5, WM_NOTIFY)), TRUE, TRUE, "OnNotify x"},
    {"notify, BOOL handler", 400, static_cast<int>(MAKELONG(6, WM_NOTIFY)), FALSE, FALSE, "OnNotifyEx"},
    {"notify code without entry", 400, static_cast<int>(MAKELONG(7, WM_NOTIFY)), TRUE, FALSE, ""},
    {"first matching entry in a list", 505, CN_COMMAND, TRUE, TRUE, "OnFirst"},
};

TEST(QvCmdTarget, RoutesThroughTheMapChain) {
    char extra[] = "x";
    for (const Route& r : kRoutes) {
        Derived target;
        target.answer = r.answer;
        EXPECT_EQ(target.OnCmdMsg(r.id, r.code, extra, nullptr), r.expected) << r.what;
        std::vector<std::string> want;
        if (*r.called) want.push_back(r.called);
        EXPECT_EQ(target.calls, want) << r.what;
    }
}

TEST(QvCmdTarget, UpdateRequestsAndContinueRouting) {
    Derived target;
    CCmdUI ui;
    EXPECT_TRUE(target.OnCmdMsg(100, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_FALSE(ui.m_bEnabled);
    target.answer = FALSE;  // the handler asks for further routing
    EXPECT_FALSE(target.OnCmdMsg(100, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_FALSE(ui.m_bContinueRouting);  // cleared again
    EXPECT_TRUE(target.OnCmdMsg(301, CN_UPDATE_COMMAND_UI, &ui, nullptr));
    EXPECT_EQ(target.calls, (std::vector<std::string>{"OnUpdate", "OnUpdate", "OnUpdateRange 301"}));
    EXPECT_FALSE(target.OnCmdMsg(100, CN_UPDATE_COMMAND_UI, nullptr, nullptr));  // no CCmdUI to hand over
}

TEST(QvCmdTarget, HandlerQueryAnswersWithoutCalling) {
    Derived target;
    AFX_CMDHANDLERINFO info{};
    EXPECT_TRUE(target.OnCmdMsg(105, CN_COMMAND, nullptr, &info));
    EXPECT_FALSE(target.OnCmdMsg(111, CN_COMMAND, nullptr, &info));
    EXPECT_TRUE(target.calls.empty());
}

TEST(QvCmdTarget, ABareTargetAndUnknownSignaturesAnswerFalse) {
    struct Bare : QV_ACmdTarget {
    } bare;
    EXPECT_FALSE(bare.OnCmdMsg(1, CN_COMMAND, nullptr, nullptr));
    EXPECT_FALSE(bare.OnCmdMsg(0, CN_UPDATE_COMMAND_UI, nullptr, nullptr));
    Derived target;
    EXPECT_FALSE(QV_ACmdTarget::DispatchCmdMsg(&target, 1, 0, QV_CMD_HANDLER(void(), &Derived::OnOpen), nullptr, 99,
                                               nullptr));
    EXPECT_TRUE(target.calls.empty());
    const QV_MSGMAP_ENTRY entries[] = {QV_ON_COMMAND(7, &Derived::OnOpen){0, 0, 0, 0, QvSig_end, nullptr}};
    EXPECT_EQ(QV_ACmdTarget::FindMessageEntry(entries, WM_COMMAND, 0, 7), &entries[0]);
    EXPECT_EQ(QV_ACmdTarget::FindMessageEntry(entries, WM_COMMAND, 0, 8), nullptr);
}

}  // namespace
