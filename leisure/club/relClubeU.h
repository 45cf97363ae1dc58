#pragma once
// The club's member reports and their filter dialogs: "Filtro de Carteirinhas", "Filtro de
// Triagem de Pele", "Clientes" (members), "Filtro" (blocked customers), each with "Visualizar",
// and "Filtrar Triagem de Pele", the console's screening search. The four reports share one page
// frame: the company logo, "Data: ... Hora: ...", the title, "Página:", the column titles and the
// footer "Relatório Impresso por: ".

#include "leisure/club/cadContratoClubeRules.h"
#include "leisure/club/relClubeRules.h"
#include "platform/vcl/Forms.h"
#include "platform/vcl/StdCtrls.h"

#include <functional>
#include <memory>
#include <vector>

class TFlatEdit;
class TMonthCalendar;
class TQuickRep;
class TQRMemoryRows;

// One report of the frame: its columns, rows, an optional grouping and its summary.
class TrelClubeF {
public:
    struct TColumn {
        QString Caption;
        double Left = 0, Width = 80;
    };
    struct TSpec {
        QString Name, Title, Login, LogoFile;
        rtl::TDateTime Now = 0;
        std::vector<TColumn> Columns;
        std::vector<QStringList> Rows; // one text per column, then the group's value when grouped
        bool Grouped = false;
        QString GroupCaption;   // "GRUPO: ", "Grupo:"
        QString FooterCaption;  // "Total de Exames:", "Total Grupo:"
        int CountDigits = 3;    // of the group and total counts
        QString SummaryCaption; // "Total Geral:", "Total de Carteirinhas:", "Total de Clientes:"
        // The summary's text at the end of a rendering (the rows printed, by index); empty: the count.
        std::function<QString(const std::vector<int>& printed)> SummaryText;
    };
    explicit TrelClubeF(TSpec spec);
    ~TrelClubeF();
    TQuickRep* QuickRep1;

private:
    TSpec spec_;
    std::unique_ptr<TQRMemoryRows> rows_;
    std::vector<int> printed_;
    int groupCount_ = 0;
};

// Shows a report (the preview unless a test replaces it).
namespace relClubeReports {
std::function<void(TQuickRep&)>& ShowReport();
// The logo of the company row (EMPRESA.IMAGEM) when its file exists.
QString CompanyLogo();
} // namespace relClubeReports

// The period fields of the card and screening filters.
class TfilPeriodoF : public TForm {
public:
    explicit TfilPeriodoF(QWidget* owner);
    TFlatEdit* edtInicio;
    TFlatEdit* edtFim;
    TCheckBox* chkQualquer; // "Qualqer período"
    TButton* FlatButton2;   // "Visualizar"
    void edtInicioExit();
    void edtFimExit();
    void chkQualquerClick();
    relClubeRules::TPeriod Period() const;
    std::function<rtl::TDateTime()> Clock;

protected:
    TDatabase* db_ = nullptr;
    rtl::TDateTime Now() const;
};

class TfilCarteirinhasF : public TfilPeriodoF {
public:
    explicit TfilCarteirinhasF(QWidget* owner, TDatabase* db = nullptr);
    TRadioButton *rbData, *rbValidade; // " Ordernar por "
    TCheckBox *chkVencidas, *chkAtivas, *chkPendentes, *chkEntregues, *chkNaoEntregues, *chkNB;
    relClubeRules::TCardFilter Filter() const;
    void FlatButton2Click(TObject* Sender);
};

class TfilTriagemF : public TfilPeriodoF {
public:
    explicit TfilTriagemF(QWidget* owner, TDatabase* db = nullptr);
    TRadioButton *rbExame, *rbValidade;
    TCheckBox *chkRecebidas, *chkAReceber, *chkSemCobranca, *chkAprovadas, *chkReprovadas, *chkAguardando, *chkVencidas,
        *chkAVencer, *chkTitular, *chkDependente, *chkParente, *chkConvidado, *chkNaoListar;
    TRadioButton *rbStatus, *rbAssociacao, *rbCobranca; // "Agrupar por"
    relClubeRules::TScreeningFilter Filter() const;
    void FlatButton2Click(TObject* Sender);
};

class TfilAssociadosF : public TForm {
public:
    explicit TfilAssociadosF(QWidget* owner, TDatabase* db = nullptr);
    TCheckBox *chkTitularesAtivos, *chkDependentesAtivos, *chkTitularesInativos, *chkDependentesInativos,
        *chkConvidadosAmigo, *chkConvidadoParente;
    TButton* FlatButton2;
    std::function<rtl::TDateTime()> Clock;
    relClubeRules::TMembersFilter Filter() const;
    void FlatButton2Click(TObject* Sender);

private:
    TDatabase* db_;
};

class TfilClientesBloqueadosF : public TForm {
public:
    explicit TfilClientesBloqueadosF(QWidget* owner, TDatabase* db = nullptr);
    TCheckBox *chkPortaria, *chkVencido, *chkCancelado, *chkTransferido, *chkFinanceiro, *chkOutros;
    TRadioButton *rbNome, *rbMotivo; // " Ordem "
    TButton* FlatButton2;
    std::function<rtl::TDateTime()> Clock;
    relClubeRules::TBlockedFilter Filter() const;
    void FlatButton2Click(TObject* Sender);

private:
    TDatabase* db_;
};

// "Filtrar Triagem de Pele": the console's screening search.
class TfilTriagem2F : public TForm {
public:
    explicit TfilTriagem2F(QWidget* owner);
    TMonthCalendar* MonthCalendar1; // " Data da Triagem "
    TCheckBox *chkAprovadas, *chkReprovadas, *chkAguardando, *chkRecebidas, *chkAReceber, *chkVencidas, *chkAVencer;
    TButton* btnOK;
    bool Confirmed = false;
    // Set from a saved search, read back after "OK".
    void Load(const cadContratoClubeRules::TScreeningSearch& s, rtl::TDateTime today);
    cadContratoClubeRules::TScreeningSearch Search() const;
};

namespace relClubeScreens {
// Registers the console's four report buttons and its screening search.
void RegisterActions();
} // namespace relClubeScreens
