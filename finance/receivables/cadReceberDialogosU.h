#pragma once
// The receivables console's small dialogs: the collection type of the selected instalments, the
// due date of the current one, and the value, description and group changes.

#include "finance/payables/PagarDesfazerRules.h"
#include "finance/receivables/ReceberDialogosRules.h"
#include "platform/rtl/Currency.h"
#include "platform/vcl/Forms.h"

#include <QList>
#include <QString>

#include <optional>

// "Tipo de Cobrança": the type and collection date of the selected instalments.
class TcadTipoCobrancaF : public TForm {
public:
    // recCodigos: the rows "SALVAR" writes; the boxes start from the current row's type and date.
    TcadTipoCobrancaF(QWidget* owner, TDatabase* db, const QList<int>& recCodigos, std::optional<int> tipo,
                      rtl::TDateTime dtCobranca);

    bool Contrato = false; // the club contract screen: the type only, no date
    TComboBox* cbxTipo;    // the types by description; the first entry is none
    TButton* btnNovo;      // "NOVO"
    TEdit* edtDtCobranca;  // "Dt.Cobrança"
    TLabel* lblDtCobranca;
    TButton* btnSalvar; // "SALVAR"
    bool Salvo = false;

    void CarregaTipos(std::optional<int> keep);
    std::optional<int> TipoEscolhido() const;
    void Salvar();

private:
    TDatabase* db_;
    QList<int> codigos_;
    QList<int> tipos_; // the codes of cbxTipo's entries after the first
};

// "Alterar Vencimento": the current instalment's instalment number, due date, programmed date and
// interest, each with its "Alterado" mark.
class TalteraVencimentoF : public TForm {
public:
    TalteraVencimentoF(QWidget* owner, TDatabase* db, int recCodigo, bool cacambas = false);
    // Payables mode: the PARCELAS_PAGAR instalment as the payables console listed it; its number
    // and due date are shown, the programmed date and the interest disabled, and "&OK" writes the
    // due date alone (a row changed since the search is refused).
    TalteraVencimentoF(QWidget* owner, TDatabase* db, const PagarDesfazerRules::TLinha& parcela);

    bool PayablesMode = false;

    TEdit *edtParcela, *edtVencimento, *edtProgramacao, *edtJuros;
    TCheckBox *cbParcela, *cbVencimento, *cbProgramacao, *cbJuros; // "Alterado"
    TLabel* lblVencimento;                                         // "Vencimento" / "Dt.Retirada"
    TButton* btnOK;                                                // "&OK"
    bool Confirmado = false;
    ReceberDialogosRules::TVencimento Novo; // what "&OK" wrote

    void OK();

private:
    TDatabase* db_;
    int recCodigo_ = 0;
    PagarDesfazerRules::TLinha pagar_;
    void Build(bool cacambas);
    void Marca(TEdit* box, TCheckBox* mark);
};

// "Alterar" (value): a money box and "&Salvar"; the caller applies the value.
class TcadAlterarVlrReceberF : public TForm {
public:
    explicit TcadAlterarVlrReceberF(QWidget* owner);
    TEdit* edtValor; // "Valor"
    TButton* btnSalvar;
    bool Confirmado = false;
    rtl::Currency Valor;
};

// "Alterar" (description): starts with the current row's description.
class TcadAlteraDescricaoF : public TForm {
public:
    TcadAlteraDescricaoF(QWidget* owner, const QString& descricao);
    TEdit* edtDescricao; // "Descrição"
    TButton* btnSalvar;
    bool Confirmado = false;
    QString Descricao;
};

// "Alteração de Grupo": the group of the selected instalments.
class TcadAlteraGrupoReceberF : public TForm {
public:
    TcadAlteraGrupoReceberF(QWidget* owner, TDatabase* db, const QList<int>& recCodigos, const QString& grupo);
    TEdit* edtGrupo; // "Grupo": typing opens "Busca Grupos"
    TButton* btnNovo;
    TButton* btnOK; // "F4 - OK"
    int GrupoCodigo = -1;
    bool Salvo = false;

    void Busca(const QString& typed);
    void OK();

private:
    TDatabase* db_;
    QList<int> codigos_;
    bool searching_ = false;
};

// "Mensalistas": the customers with an agreed monthly value, read only.
class TcadMensalistasF : public TForm {
public:
    explicit TcadMensalistasF(QWidget* owner, TDatabase* db = nullptr);
    TStringGrid* grdMensalistas;
    void Carrega();

private:
    TDatabase* db_;
};
