#pragma once
// "Importar CHAVE NFE": the national portal's complete query in the embedded browser. The user
// solves the portal's check; the screen puts the key in, captures the result page's text, decides
// on it and converts it (cadImportaNFERules) into an unsigned NF-e file that the supplier XML
// import screen then loads, after the user confirmed what was read.

#include "platform/vcl/Forms.h"

class TWebBrowser;
class TcadImportaXMLF;

class TcadImportaNFEF : public TForm {
public:
    // import: the supplier XML import screen that opened this one (its folder, its hand-over).
    TcadImportaNFEF(QWidget* owner, TDatabase* db, TcadImportaXMLF* import);
    ~TcadImportaNFEF() override;

    TEdit* edtChaveNFe;  // "Chave de acesso da nota fiscal"
    TButton* suiButton1; // "Continuar"
    TLabel* Label3;      // "Clique aqui para atualizar a página"
    TLabel* lblStatus;   // "Acessando a SEFAZ:" / "Importando dados:"
    TProgressBar* ProgressBar1;
    TWebBrowser* WebBrowser1;
    TPageControl* PageControl1;
    TTabSheet* tabHtml; // "Dados HTML"
    TTabSheet* tabXml;  // "Dados XML"
    TMemo* Memo2;       // the captured page text, editable
    TMemo* WBXML;       // the written file, shown as text only
    TButton* Button1;   // "Salvar XML"
    TButton* btnPegarHTML;
    TButton* btnNovaConsulta;
    TButton* btnGerarXML;
    TTimer* Timer1;

    // The station's config.ini with the portal's host (the working folder's by default).
    QString ConfigFile;
    // The last decision's outcome (tests read it).
    bool Captured = false;

    // "Gerar XML" and the step after a capture: refuse, or convert, confirm and hand over.
    void Decide();

private:
    void Timer1Timer();
    void NovaConsulta();
    void Progress(qint64 progress, qint64 total);
    void DocumentComplete();
    void Capture();
    void Continuar();
    void ChaveExit();
    QString Host() const;

    TDatabase* db_;
    TcadImportaXMLF* import_;
};

// Registers "TcadImportaNFEF" for the import screen's "Importar pela CHAVE NFE".
void RegisterImportaNFE();
