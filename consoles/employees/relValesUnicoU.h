#pragma once
// The receipt of one advance for the employee to sign: the sentence with the name, the CPF, the
// amount in figures and in words and the month it is deducted from, and the advance below it.

#include "platform/rtl/DateUtils.h"

#include <QString>

class TDatabase;
class TQRImage;
class TQuery;
class TQuickRep;

class TrelValesUnicoF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelValesUnicoF(TDatabase* db = nullptr);
    ~TrelValesUnicoF();
    TrelValesUnicoF(const TrelValesUnicoF&) = delete;
    TrelValesUnicoF& operator=(const TrelValesUnicoF&) = delete;

    QString UserName; // the footer's user
    rtl::TDateTime PrintedAt;

    TQuickRep* QuickRep1;
    TQuery* qryVale; // the advance with its employee's name and CPF
    TQRImage* QRImage1;

    void LoadLogo(const QString& fileName);
    void OpenVale(int seq);
    bool Prepare();
    bool ShowPreview();

private:
    TDatabase* db_;
};
