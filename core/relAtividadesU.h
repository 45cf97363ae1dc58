#pragma once
// "RELATÓRIO DE ATIVIDADES": one user's activity log rows of a period, with the totals by
// payment kind.

#include "platform/rtl/Currency.h"
#include "platform/rtl/DateUtils.h"

#include <QString>

#include <memory>

class TDatabase;
class TQRBand;
class TQRImage;
class TQRRowSource;
class TQuery;
class TQuickRep;

class TrelAtividadesF {
public:
    explicit TrelAtividadesF(TDatabase* db = nullptr);
    ~TrelAtividadesF();
    TrelAtividadesF(const TrelAtividadesF&) = delete;
    TrelAtividadesF& operator=(const TrelAtividadesF&) = delete;

    // Header and footer inputs.
    rtl::TDateTime FirstDate = 0; // the filter's first date, in the title
    QString ChosenLogin;          // the user listed
    QString PrintedBy;            // the logged-in user, in the footer
    rtl::TDateTime PrintedAt = 0;

    // Totals of the printed rows, by payment kind.
    rtl::Currency CashTotal;
    rtl::Currency ChequeTotal;
    rtl::Currency OtherTotal;
    rtl::Currency CancelTotal;

    TQuickRep* QuickRep1;
    TQuery* qryLog;
    TQRImage* QRImage1;
    TQRBand* DetailBand1;

    // The query with its parameters; logoffs ("LOGIN") only when asked for.
    void SetFilter(rtl::TDateTime from, rtl::TDateTime to, int userCode, bool withLogins);
    void LoadLogo(const QString& fileName);
    bool ShowPreview();
    bool Prepare();
    QString ErrorText() const;

    // "Relatório Impresso por: " and the login with its first letter as stored, the rest lower case.
    static QString FooterText(const QString& login);

private:
    std::unique_ptr<TQRRowSource> rows_;
};
