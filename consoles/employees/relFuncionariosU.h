#pragma once
// The list of active employees by department: name, nickname, work location and job title, a
// count per department and the total.

#include "platform/rtl/DateUtils.h"

#include <QString>

class TDatabase;
class TQRImage;
class TQuery;
class TQuickRep;

namespace FuncionariosRules {
struct TListStatement;
}

class TrelFuncionariosF {
public:
    // db: the database to read; the main data module's when null.
    explicit TrelFuncionariosF(TDatabase* db = nullptr);
    ~TrelFuncionariosF();
    TrelFuncionariosF(const TrelFuncionariosF&) = delete;
    TrelFuncionariosF& operator=(const TrelFuncionariosF&) = delete;

    // Inputs.
    QString UserName; // the footer's user, as stored
    rtl::TDateTime PrintedAt;

    TQuickRep* QuickRep1;
    TQuery* qryFuncionarios;
    TQRImage* QRImage1; // the company's logo

    // The logo from EMPRESA.IMAGEM when that file exists.
    void LoadLogo(const QString& fileName);
    void OpenRows(const FuncionariosRules::TListStatement& statement);
    bool Prepare();
    bool ShowPreview();
    QString ErrorText() const;

private:
    TDatabase* db_;
    int groupCount_ = 0;
    int totalCount_ = 0;
};
