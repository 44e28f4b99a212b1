// Look-ahead edits of a tag: its name, its data type being typed (after "DI" the edit shows
// "DINT" from the controller's supported data types, the proposed "NT" selected) and its
// description, read-only.
#include "controls/edits/look_ahead_edit.h"
#include "gallery/host_project.h"
#include "gallery/scene.h"
#include "gallery/scenes/project_images.h"
#include "gallery/scenes/scene_window.h"
#include "qvtest/input.h"
#include "qvtest/screen_capture.h"

namespace gallery {
namespace {

constexpr int kWidth = 260;
constexpr int kHeight = 104;

// Completes from the names of the controller's supported data types, in the host's spelling.
class DataTypeEdit : public AF_CLookAheadEdit {
public:
    explicit DataTypeEdit(JmController* controller) {
        JmDataTypeCollection* collection = nullptr;
        if (FAILED(controller->GetCollection(&collection))) return;
        JmDataTypeEnumerator* enumerator = nullptr;
        if (SUCCEEDED(collection->CreateEnumerator(&enumerator))) {
            JmDataType* type = nullptr;
            while (enumerator->Next(&type) == S_OK) {
                CString name;
                if (type->IsSupported() && SUCCEEDED(type->GetName(&name))) m_names.Add(name);
                type->Release();
            }
            enumerator->Release();
        }
        collection->Release();
    }

    BOOL Lookup(CString& text) override {
        CString typed = text;
        typed.MakeUpper();
        for (INT_PTR i = 0; i < m_names.GetSize(); ++i) {
            CString name = m_names[i];
            name.MakeUpper();
            if (name.Left(typed.GetLength()) == typed) {
                text = m_names[i];
                return TRUE;
            }
        }
        return FALSE;
    }

private:
    CStringArray m_names;
};

void Press(UINT vk) {
    qvtest::PressKey(vk);
    qvtest::PumpUntilIdle();
}

// The picture of what an edit holds, left of it. Its class erases with the dialog face, so
// the image's transparent pixels show the face: the scene window clips its children and
// paints nothing under them.
class ImageLabel : public CWnd {
public:
    ImageLabel(CImageList& images, int image) : m_images(images), m_image(image) {}

protected:
    afx_msg void OnPaint() {
        CPaintDC dc(this);
        m_images.Draw(dc.m_hDC, m_image, POINT{0, 0}, ILD_TRANSPARENT);
    }
    DECLARE_MESSAGE_MAP()

private:
    CImageList& m_images;
    int m_image;
};
BEGIN_MESSAGE_MAP(ImageLabel, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

constexpr int kEditLeft = 34;

void CreateEdit(CEdit& edit, SceneWindow& window, int row, DWORD style, UINT id) {
    edit.CreateEx(WS_EX_CLIENTEDGE, u"EDIT", u"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | style,
                  CRect(kEditLeft, 10 + row * 30, kWidth - 10, 32 + row * 30), &window, id);
    edit.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(window.DialogFont()), FALSE);
}

qvtest::Image Render() {
    JmController* controller = FillHostModel();
    SceneWindow window;
    window.Open(u"Tag Properties", kWidth, kHeight);
    AF_CLookAheadEdit name;
    DataTypeEdit dataType(controller);
    AF_CLookAheadEdit description;
    CreateEdit(name, window, 0, 0, 100);
    CreateEdit(dataType, window, 1, 0, 101);
    CreateEdit(description, window, 2, ES_READONLY, 102);
    name.SetWindowText(u"Belt_Speed");
    CImageList images;
    MakeProjectImages(images);
    ImageLabel tagImage(images, kTagImage);
    ImageLabel typeImage(images, kDataTypeImage);
    LPCWSTR labelClass = AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_3DFACE + 1)));
    tagImage.CreateEx(0, labelClass, u"", WS_CHILD | WS_VISIBLE, CRect(10, 13, 26, 29), &window, 200);
    typeImage.CreateEx(0, labelClass, u"", WS_CHILD | WS_VISIBLE, CRect(10, 43, 26, 59), &window, 201);
    description.SetWindowText(u"Belt speed in m/min");
    ::SetFocus(dataType.m_hWnd);
    Press('D');
    Press('I');

    qvtest::Image image = window.Capture();
    for (CEdit* edit : {static_cast<CEdit*>(&name), static_cast<CEdit*>(&dataType), static_cast<CEdit*>(&description)})
        edit->DestroyWindow();
    tagImage.DestroyWindow();
    typeImage.DestroyWindow();
    window.DestroyWindow();
    return image;
}

SceneRegistration g_scene({"look_ahead_edit", "Look-ahead edit",
                           "A tag's name, data type and read-only description in look-ahead edits; the data type "
                           "is being typed: after \"DI\" the edit proposes DINT from the controller's supported "
                           "data types, the proposed tail selected and the caret after the typed characters.",
                           &Render});

}  // namespace
}  // namespace gallery
