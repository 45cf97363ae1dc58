#pragma once
// Support tickets on the support service's remote database: the queue of open tickets, the
// installation's own tickets with the staff's answers, opening, changing, replying and deleting,
// and the count of unread answers the main window shows.

#include "platform/vcl/Forms.h"

class TZConnection;
class TZQuery;
class TprincipalF;

namespace cadChamadoU {
// Grid columns.
enum {
    colSolicitante,
    colData,
    colAssunto,
    colStatus,
    colDataStatus,
    colResposta,
    colAtendente,
    colIcone,
    colClienteId,
    colChamadoId,
    colAlertar,
    colCount
};
constexpr TColor OwnRowColor = TColor(0x33CC00);
constexpr TColor ProcessingColor = TColor(0x9595FF);
constexpr TColor MemoColor = TColor(0xF2BD9D);
// The settings section of the remote connection.
inline const char* const RemoteSection = "Chamados";
// Connects, learns this installation's number from the server and returns it (0 when the account
// has none); false when the server cannot be reached.
bool ConnectRemote(TZConnection& connection);
// The unread count as the panels show it: "00 nova(s) msg".
QString CountText(int total, const QString& suffix = QStringLiteral(" nova(s) msg"));
// Label19Click of the main window: refreshes Label18.
void RefreshMainWindowCount(TprincipalF& main);
void RegisterScreen();
} // namespace cadChamadoU

class TcadChamadoF : public TForm {
public:
    explicit TcadChamadoF(QWidget* owner = nullptr);
    ~TcadChamadoF() override;

    TStringGrid* StringGrid1;
    TRadioGroup* RadioGroup1; // " Tipo do Chamado"
    TLabel* lblAssunto;       // "Assunto:" / "Título:"
    TComboBox* FlatComboBox2; // subjects
    TEdit* FlatEdit1;         // title of a suggestion
    TEdit* edtOutro;          // "Outro:"
    TMemo* mmDescricao;
    TMemo* mmResposta;    // the staff's answer
    TMemo* mmRespostaCli; // the installation's reply
    TButton *btnNovo, *btnSalvar, *btnCancelar, *btnExcluir;
    TCheckBox* chkOcultar; // "&Ocultar Resolvidos"
    TCheckBox* chkMeus;    // "&Apenas meus cham."
    TLabel* lblObs;        // "Obs: Só é possível alterar um chamado" ...
    TPanel* Panel6;        // state
    TPanel* Panel7;        // new messages
    TLabel* lblContagem;
    TLabel* lblLer;    // "Clique aqui para ler"
    TPanel* imgAlerta; // the blinking icon
    TPanel* Panel8;    // back link
    TLabel* lblVoltar; // "Clique aqui para ver todas msg."
    TProgressBar* ProgressBar1;
    TTimer* tmrLer;    // the 600 ms read after a click
    TTimer* tmrFiltro; // the 300 ms reload after a box
    TTimer* tmrPisca;  // the 400 ms blinking

    QString CurrentTicket; // chamados_id being edited; empty for a new ticket
    QString ClickedTicket;
    bool AlertOnly = false;

    // Pause per row while the list fills, as the screen does; tests set 0.
    static int& RowPauseMs();

    void FormShow(TObject* Sender);
    void FormResize(TObject* Sender);
    void FormKeyDown(TObject* Sender, Word& Key, TShiftState Shift);
    // False after the connection failure, when the screen closes.
    bool Carrega();
    void Novo();
    void RadioGroup1Click(TObject* Sender);
    void FlatComboBox2Change(TObject* Sender);
    void StringGrid1Click(int row);
    void tmrLerTimer(TObject* Sender);
    void btnSalvarClick(TObject* Sender);
    void btnCancelarClick(TObject* Sender);
    void btnExcluirClick(TObject* Sender);
    void lblLerClick(TObject* Sender);
    void lblVoltarClick(TObject* Sender);
    void FiltroClick(TCheckBox* box);
    void tmrFiltroTimer(TObject* Sender);
    void StringGrid1DrawCell(TObject* Sender, int ACol, int ARow, const TRect& Rect, int State);
    bool IconShown(int row) const;

private:
    void ShowState(const QString& text, TColor color);
    void Contagem(TZConnection& connection);
    void Lock(bool locked);
    bool closing_ = false;
};
