// QV_CSpinButtonCtrl: joins an up-down control and an edit into a number field for one of
// seven kinds of value. For floating-point, exponential and long values it keeps the value,
// its range and its step itself and writes the text; for the others the up-down control's
// position is the value. QV_CSpinButtonSpinCtrl is the up-down part (it answers
// UDN_DELTAPOS), QV_CSpinEditControl the edit part (it checks typed characters and converts
// between text and value).
#pragma once

#include "mfc/afxcmn.h"
#include "mfc/edit.h"

class QV_CSpinButtonCtrl;

class QV_CSpinEditControl : public CEdit {
    DECLARE_DYNAMIC(QV_CSpinEditControl)
public:
    QV_CSpinEditControl();
    ~QV_CSpinEditControl() override;

    // Called after every accepted spin step; does nothing here.
    virtual void SpinModified();

    void SetParentSpinButtonCtrl(QV_CSpinButtonCtrl* owner) { m_pOwner = owner; }
    QV_CSpinButtonCtrl* GetParentSpinButtonCtrl() const { return m_pOwner; }
    BOOL IsUpdateFromSpinControl() const { return m_nUpdateSource == 1 || m_nUpdateSource == 2; }
    BOOL IsUpdateFromSpinButton() const { return m_nUpdateSource == 1; }

    afx_msg void OnUpdate();
    afx_msg LRESULT OnGetTextMessage(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    // 0 none, 1 a spin step, 2 typing.
    int m_nUpdateSource;
    BOOL m_bUpdating;
    BOOL m_bReading;
    BOOL m_bMayChangeValue;
    BOOL m_bSetText;

protected:
    QV_CSpinButtonCtrl* m_pOwner;

    DECLARE_MESSAGE_MAP()
};

class QV_CSpinButtonSpinCtrl : public CSpinButtonCtrl {
public:
    QV_CSpinButtonSpinCtrl() : m_pOwner(nullptr) {}
    void SetParentSpinButtonCtrl(QV_CSpinButtonCtrl* owner) { m_pOwner = owner; }

    afx_msg void OnDeltaPos(NMHDR* pNMHDR, LRESULT* pResult);

protected:
    QV_CSpinButtonCtrl* m_pOwner;

    DECLARE_MESSAGE_MAP()
};

class QV_CSpinButtonCtrl : public CObject {
    DECLARE_DYNAMIC(QV_CSpinButtonCtrl)
public:
    enum DATA_TYPE_ENUM { eFloat = 0, eExponential = 1, eInteger = 2, eLong = 3, eHex = 4, eOctal = 5, eBinary = 6 };

    QV_CSpinButtonCtrl();
    ~QV_CSpinButtonCtrl() override;
    QV_CSpinButtonCtrl(const QV_CSpinButtonCtrl&) = delete;
    QV_CSpinButtonCtrl& operator=(const QV_CSpinButtonCtrl&) = delete;

    virtual BOOL IncrementIntLongValue(int delta);
    virtual BOOL IncrementFloatValue(int delta);
    virtual CString GetFloatFormatString();
    virtual CString GetExponentialFormatString();
    virtual CString GetHexFormatString();
    virtual BOOL ValidateChar(UINT ch);

    BOOL SubclassDlgItem(UINT spinId, CWnd* parent);
    BOOL SubclassDlgItem(UINT editId, UINT spinId, CWnd* parent);
    BOOL SubclassDlgItem(QV_CSpinEditControl* edit, UINT spinId, CWnd* parent);

    void SetRange(int low, int high);
    void SetRange(float low, float high, int precision);
    void SetBase(int base);
    void SetDataType(DATA_TYPE_ENUM kind);
    DATA_TYPE_ENUM GetDataType() const { return m_eDataType; }
    DATA_TYPE_ENUM GetPreviousDataType() const { return m_ePreviousDataType; }
    void SetText(CString& text);
    CString GetText();
    int GetPos();
    int SetPos(int pos);

    void SetFloatDelta(float delta) { m_fDelta = delta; }
    void SetIntDelta(int delta) { m_nDelta = delta; }
    void SetCurFloatValue(float value) { m_fValue = value; }
    float GetCurFloatValue() const { return m_fValue; }
    void SetCurIntLongValue(int value) { m_nValue = value; }
    int GetCurIntLongValue() const { return m_nValue; }
    void SetRightDecimalPrecision(int precision) { m_nRightPrecision = precision; }
    int GetRightDecimalPrecision() const { return m_nRightPrecision; }

    QV_CSpinEditControl* GetEditCtrl() const { return m_pEdit; }
    QV_CSpinButtonSpinCtrl* GetSpinButtonCtrl() const { return m_pSpin; }
    BOOL IsUpdateFromSpinControl() const { return m_pEdit && m_pEdit->IsUpdateFromSpinControl(); }
    BOOL IsUpdateFromSpinButton() const { return m_pEdit && m_pEdit->IsUpdateFromSpinButton(); }

    // What the edit and the up-down part call.
    BOOL& ReadTextFlag() { return m_bReadText; }
    // The float texts as the field shows them: made a float text, trailing zeros and excess
    // decimals removed.
    CString CleanFloatText(CString text) const;
    // The process-wide version of the common controls, read at the first spin step.
    static DWORD s_nComCtlMajor;
    static DWORD s_nComCtlMinor;
    static bool s_bComCtlVersionRead;

protected:
    bool Wraps() const;
    void ApplyBase();
    void ClearReadTextIfNewControls();

    QV_CSpinEditControl* m_pEdit;
    QV_CSpinButtonSpinCtrl* m_pSpin;
    DATA_TYPE_ENUM m_eDataType;
    DATA_TYPE_ENUM m_ePreviousDataType;
    float m_fValue;
    float m_fMin;
    float m_fMax;
    float m_fDelta;
    BOOL m_bOwnsEdit;
    int m_nRightPrecision;
    int m_nValue;
    int m_nMin;
    int m_nMax;
    int m_nDelta;
    BOOL m_bReadText;

    friend class QV_CSpinEditControl;
    friend class QV_CSpinButtonSpinCtrl;
};
