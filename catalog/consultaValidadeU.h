#pragma once
// "Validade Produtos": every expiry date recorded for products, those not sold out first and the
// nearest first; marked rows (or the current one) are set sold out or not.

#include "platform/rtl/DateUtils.h"
#include "platform/vcl/Forms.h"

namespace consultaValidadeRules {
// The text colour of a row: blue when sold out, else red once the date is today or past, else
// -1 (the grid's own).
int TextColor(rtl::TDateTime expiry, rtl::TDateTime today, bool soldOut);
} // namespace consultaValidadeRules

class TconsultaValidadeF : public TForm {
public:
    // db: the database to read; the main data module's when null.
    explicit TconsultaValidadeF(QWidget* owner, TDatabase* db = nullptr);
    ~TconsultaValidadeF() override;

    TQuery* qryConsulta;
    TDataSource* dsConsulta;
    TDBGrid* suiDBGrid1; // "Produto", "Validade", "Esgotado", "Dias"
    TLabel* lblDica;
    TPopupMenu* PopupMenu1;
    TMenuItem* Alterara1;     // "Esgotado(s)"
    TMenuItem* NoConferidos1; // "Não Esgotado(s)"

    void FormShow(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    void qryConsultaDIAS_VENCERGetText(TField* Sender, QString& Text, bool DisplayText);
    void Alterara1Click(TObject* Sender);
    void NoConferidos1Click(TObject* Sender);

private:
    void Mark(const QString& flag);
    void Reload(const QVariant& key);
    TDatabase* db_;
};

extern TconsultaValidadeF* consultaValidadeF;
