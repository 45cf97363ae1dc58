#pragma once
// "Notas de Compra": the NF-e addressed to the company at the state's taxpayer portal, driven in
// the embedded browser (login with the portal's image check, the period, the result pages), each
// key marked "SIM" when a purchase holds it and "NÃO" when not. A double click hands a key not
// entered to the purchase screen that opened it, whose "Importar &Chave" imports it.

#include "fiscal/issuing/cadConfereEntradaRules.h"
#include "platform/vcl/Forms.h"

class TFlatEdit;
class TWebBrowser;

class TcadConfereEntradaF : public TForm {
public:
    TcadConfereEntradaF(QWidget* owner, TDatabase* db);
    ~TcadConfereEntradaF() override;

    TEdit* Edit2;         // "Inscrição Contribuinte:"
    TEdit* Edit3;         // "Senha Contribuinte:"
    TFlatEdit* FlatEdit1; // "Data Inicial:"
    TFlatEdit* FlatEdit2; // "Data Final:"
    TButton* Button6;     // "Conferir"
    TImage* Image1;       // the image check's picture
    TLabel* Label8;       // "Digite as letras"
    TEdit* edtCaptcha;
    TButton* Button8; // "Continuar"
    TLabel* Label9;   // "Clique aqui para trocar a imagem"
    TLabel* Label2;   // "Visualizar navegador"
    TStringGrid* StringGrid1;
    TPanel* Panel10;
    TWebBrowser* WebBrowser3;
    TMemo* Memo2; // hidden buffer of the current page
    TProgressBar* suiProgressBar2;
    TStatusBar* StatusBar1;
    TTimer* Timer2;    // gives the focus to the letters box
    TTimer* tmrEspera; // the two seconds before the picture is fetched

    // The station's config.ini (CONTRIBUINTE, PORTAL) and the picture's file, in the working folder.
    QString ConfigFile;
    QString CaptchaFile;

    QString SelectedKey;
    const ConfereEntradaRules::TBusca& Busca() const { return busca_; }
    QString LastKey() const { return busca_.Lista.LastKey; }

    // The entered check of every data row, and of the rows not checked yet.
    void NotasLancadas2();
    void NotasLancadas3();

private:
    void FormShow();
    void NewBrowser();
    void Conferir();
    void LoadLogin();
    void DocumentComplete();
    void ReadPage(const ConfereEntradaRules::TPasso& p, const QString& address);
    void AfterPage(const ConfereEntradaRules::TPasso& p, const QString& html);
    void ImageCheck(const ConfereEntradaRules::TPasso& p);
    void FetchPicture(const QString& source);
    void Continuar();
    void FirstResultPage(const QString& html);
    void FurtherResultPage(const QString& html);
    void FollowResultLink(int page);
    void SyncGrid();
    void Check(bool all);
    void HideCheck();
    void Direcionado(const QString& address);
    QString Base() const;
    // The address is a page of the portal set for the station (https, its host and port).
    bool OnPortal(const QString& address) const;

    TDatabase* db_;
    ConfereEntradaRules::TBusca busca_;
    QString pendingPicture_;
};

// Registers "TcadConfereEntradaF": one screen for the program's life, shown non-modally by the
// purchase screen's "Notas à Lancar".
void RegisterConfereEntrada();
