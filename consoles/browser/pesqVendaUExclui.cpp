// "Excluir" and the hotel menu's "Excluir (Desfazer Entrada)": the screen asks, checks the right,
// takes the reason and the rows, and shows; each document is excluded by PesqVendaExclui in a
// transaction of its own, and its slips are printed after that commit.
#include "consoles/browser/PesqVendaDados.h"
#include "consoles/browser/PesqVendaExclui.h"
#include "consoles/browser/PesqVendaExcluiImprime.h"
#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/Funcoes/FuncoesU.h"
#include "core/cadInputBoxU.h"
#include "core/controls/TFlatEditUnit.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/Controls.h"
#include "platform/vcl/DBGrids.h"
#include "platform/vcl/Dialogs.h"
#include "platform/vcl/ExtCtrls.h"
#include "platform/vcl/Menus.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/CadVendaExclusaoRules.h"

namespace {

namespace PE = PesqVendaExclui;
namespace PI = PesqVendaExcluiImprime;

// A column the current query lacks gives an empty text instead of an error, so one reader serves
// the different queries of the modes.
QString ExcCampo(TDataSet& q, const char* campo)
{
    TField* f = q.FindField(QLatin1String(campo));
    return f ? f->AsString() : QString();
}

QVariant ExcValor(TDataSet& q, const char* campo)
{
    TField* f = q.FindField(QLatin1String(campo));
    return f ? f->Value() : QVariant();
}

// Copies what the exclusion needs out of the current record. The copy no longer depends on the
// query, which is moved and searched again while the documents are being processed.
PE::TLinha ExcLinha(TDataSet& q)
{
    PE::TLinha l;
    l.Referencia = ExcValor(q, "REFERENCIA").toInt();
    l.Cliente = ExcValor(q, "COD_CLIENTE").toInt();
    l.Nf = ExcCampo(q, "NOTA_FISCAL");
    l.BoOrcamento = ExcCampo(q, "BO_ORCAMENTO");
    l.EntradaSaida = ExcCampo(q, "ENTRADA_SAIDA");
    l.NotaGerarSped = ExcCampo(q, "NOTA_GERAR_SPED");
    l.StatusNota = ExcCampo(q, "STATUS_NOTA");
    l.Status = ExcCampo(q, "STATUS");
    l.NfseTransmitida = ExcCampo(q, "NFSE_TRANSMITIDA");
    l.NfseCancelada = ExcCampo(q, "NFSE_CANCELADA");
    // The two unification codes stay as raw values, so that a null can still be told from a 0.
    l.CodUnifica = ExcValor(q, "COD_UNIFICA");
    l.CodUnificando = ExcValor(q, "COD_UNIFICANDO");
    l.TotalLiquido = rtl::RoundCents(rtl::Currency(ExcValor(q, "TOTAL_LIQUIDO").toDouble()));
    l.Produto = ExcValor(q, "COD_PRODUTO").toInt();
    l.Qtde = ExcValor(q, "QTDE").toDouble();
    l.ProdApto = ExcCampo(q, "PROD_APTO");
    // Delivered means that the delivery date has some text; the date itself is not looked at.
    l.Entregou = !ExcCampo(q, "DT_ENTREGOU").trimmed().isEmpty();
    return l;
}

void ExcAviso(const QString& texto, TMsgDlgType tipo = mtWarning)
{
    MessageDlg(texto, tipo, {mbOK}, QStringLiteral("Atenção"), {{mbOK, QStringLiteral("&OK")}});
}

} // namespace

// A setting of the station's record, trimmed, or an empty text when there is no record or column.
// Callers build on that: an empty margin becomes 0 through toInt().
QString TpesqVendaF::Estacao(const char* column) const
{
    if (!dadosF || !dadosF->qryECF->Active() || dadosF->qryECF->IsEmpty()) return QString();
    TField* f = dadosF->qryECF->FindField(QLatin1String(column));
    return f ? f->AsString().trimmed() : QString();
}

// Runs in a fixed order: question, right, reason, rows, then the writes. Everything that can still
// stop the whole action comes before the first write. After that a failure ends the loop but does
// not take back the documents already excluded.
void TpesqVendaF::Excluir()
{
    using PesqVendaRules::TModo;
    // 1.
    if (dadosF) {
        // The reason and the authorising code live in the shared data module, so what an earlier
        // action left there is wiped before this one can fail or be cancelled.
        dadosF->CancelReason.clear();
        dadosF->AuthorisingUserCode = -1;
    }
    // 2.
    if (MessageDlg(QString::fromUtf8(PE::MsgTemCerteza), mtConfirmation, {mbYes, mbNo}, QStringLiteral("ATENÇÃO"),
                   {{mbYes, QStringLiteral("Sim")}, {mbNo, QStringLiteral("Não")}}) != mrYes)
        return;
    // 3 and 4. Rentals too ask for the right: their marks carry who authorised them.
    const int usuario = dadosF ? dadosF->UserCode : 0;
    // Starts as the logged-in user and is replaced only when the keypad is needed, so the marks
    // name the user as his own authoriser when he holds the right.
    int autorizou = usuario;
    if (!DireitoDoUsuario(QStringLiteral("EXCLUIR_VENDA"))) {
        autorizou = Teclado(QStringLiteral("EXCLUIR_VENDA"), QStringLiteral("EXCLUIR VENDA"));
        if (autorizou <= 0) {
            if (dadosF) dadosF->AuthorisingUserCode = -1;
            return;
        }
    }
    if (dadosF) dadosF->AuthorisingUserCode = autorizou;
    const bool locacao = Modo() == TModo::Locacao;
    // 5. The reason (a rental asks none).
    QString motivo;
    const QString impressoraCupom = Estacao("ECF_IMPRESSORA_NFCE");
    // The reason is asked only when it can be printed: the company wants the cancellation slip and
    // the station has a receipt printer. In other cases motivo stays empty, and that later also
    // suppresses the short slip.
    if (!locacao && Empresa("EMP_IMPCANCELAMENTO") == QLatin1String("S") && !PI::SemImpressora(impressoraCupom)) {
        if (dadosF) dadosF->KeepEnterKey = false;
        TcadInputBoxF box(this);
        box.Label1->SetCaption(QStringLiteral("Motivo Cancelamento"));
        box.Label2->SetCaption(QStringLiteral("Mínimo 10 caracteres"));
        const bool confirmado = box.ShowModal() == mrOk || box.Confirmed;
        // A cancelled box is judged as an empty text by the same rule as a typed one, so
        // cancelling and a reason that is too short take the same way out.
        const QString digitado = confirmado ? box.FlatEdit1->Text() : QString();
        if (!CadVendaExclusaoRules::ReasonAccepted(digitado)) {
            ExcAviso(QString::fromUtf8(PE::MsgMotivoInvalido));
            if (dadosF) dadosF->CancelReason.clear();
            return;
        }
        motivo = digitado.trimmed();
        if (dadosF) dadosF->CancelReason = motivo;
    }
    // 6.
    std::vector<PE::TLinha> linhas;
    // Row indexes count from 0 and records from 1, so index 4 is record 5. All rows are read
    // before the first deletion; recnos is kept because the rental branch needs the first row of
    // each document.
    const std::vector<int> recnos = LinhasDaAcao();
    for (int i : recnos) {
        qryLocaliza->SetRecNo(i + 1);
        linhas.push_back(ExcLinha(*qryLocaliza));
    }
    // 7. One rental row that cannot go refuses them all, before anything changes.
    if (locacao) {
        const QString recusa = PE::RecusaLocacao(*db_, linhas);
        if (!recusa.isEmpty()) {
            MessageDlg(recusa, mtWarning, {mbOK});
            return;
        }
    }
    // 8.
    ShowWait(QStringLiteral("EXCLUINDO VENDAS!"));
    QString falha;
    if (locacao) {
        // Rentals are excluded by document, not by row: PorDocumento gathers the rows of one
        // document, and the cursor is put on the first of them before it is marked.
        for (const PE::TDocumento& doc : PE::PorDocumento(linhas, recnos)) {
            qryLocaliza->SetRecNo(doc.PrimeiraLinha + 1);
            // The sale screen's switch of a deletion through the browser, on only around the marks.
            ExcluindoPelaPesquisa = true;
            try {
                PE::ExcluiLocacao(*db_, doc.Linhas, usuario, autorizou);
                // The switch is turned off on the normal path and in the handler alike. Left on,
                // it would make later deletions look as if they came from the browser.
                ExcluindoPelaPesquisa = false;
            } catch (const std::exception& e) {
                ExcluindoPelaPesquisa = false;
                falha = QStringLiteral("Não foi possível excluir a locação %1; ela ficou como estava.\r")
                            .arg(doc.Referencia) +
                        QString::fromUtf8(e.what());
                // The first failure stops the rest. Documents before it stay excluded, and the
                // message waits until the lists are refreshed and the wait window is gone.
                break;
            }
        }
        AtualizarUnidades();
        if (dadosF && dadosF->PerRegisterCash) AtualizaPesquisa();
        else ExecutaPesquisa();
        HideWait();
        if (!falha.isEmpty()) MessageDlg(falha, mtError, {mbOK});
        return;
    }

    // The grid and the buttons are off while the documents are processed, so that no second action
    // starts on rows that are going away. They come back on after the search.
    suiDBGrid1->SetEnabled(false);
    pnlBotoes->SetEnabled(false);
    // A one-time request, set by Enter in the search box: the gathered note filter is emptied once
    // and the flag is taken back.
    if (ApagaNotas) {
        NotasFiltro.clear();
        ApagaNotas = false;
    }
    // The installation that refunds credit to card holders only says so in its settings.
    PE::TQuem quem = PE::QuemDaEmpresa([this](const char* c) { return Empresa(c); },
                                       FuncoesU::SettingOn(QStringLiteral("CreditoSomentePortadorCartao")));
    quem.Usuario = usuario;
    quem.Autorizou = autorizou;
    quem.Motivo = motivo;
    PI::TEstacao estacao;
    estacao.Margem = Estacao("ECF_MARGEM_ESQ").toInt();
    estacao.LinhasSaltar = Estacao("ECF_LINHAS_SALTAR").toInt();
    estacao.Fantasia = Empresa("FANTASIA");
    estacao.Operador = dadosF ? dadosF->UserLogin : QString();
    estacao.Site = CadVendaExclusaoRules::SiteFabricante();
    // Any value other than "S", a missing one included, lets a printed slip start the main form's
    // timer.
    const bool gaveta = Estacao("ECF_GAVETAFISCAL") != QLatin1String("S");
    std::vector<PE::TExcluido> feitos;
    for (const PE::TLinha& l : linhas) {
        PE::TExcluido r;
        try {
            // Each document succeeds or fails by itself. The message names the note number when
            // there is one and the sale number otherwise.
            r = PE::Exclui(*db_, l, quem);
        } catch (const std::exception& e) {
            falha = QStringLiteral("Não foi possível excluir o documento %1; ele ficou como estava.\r")
                        .arg(l.Nf.isEmpty() ? QString::number(l.Referencia) : l.Nf) +
                    QString::fromUtf8(e.what());
            break;
        }
        // Only documents that came back without an exception get here, so neither slip can be
        // printed for one that was not excluded.
        feitos.push_back(r);
        // The short slip, after the document's commit.
        if (!motivo.isEmpty() && !PI::SemImpressora(impressoraCupom)) {
            QString erro;
            // A slip that does not print gives a warning and nothing more: the document is already
            // committed, so the loop goes on to the next one.
            if (!CadVendaExclusaoRules::ImprimeTicket(
                    CadVendaExclusaoRules::TicketLines(PI::Curto(estacao, motivo, Relogio(), r.Nf, r.Total)),
                    impressoraCupom, erro))
                ExcAviso(QString::fromUtf8(PI::MsgNaoImpresso) + erro);
            else if (gaveta && principalF) principalF->Timer1->SetEnabled(true);
        }
    }
    const TModo modo = Modo();
    if (modo == TModo::Hotel || modo == TModo::Estacionamento) AbreUnidades();
    // The long slip: one per document excluded, each with its own value.
    const QString naoFiscal = Estacao("ECF_IMPRESSORA_NFISCAL");
    // Needs a station with a non-fiscal printer, a cash desk per register and at least one
    // exclusion. The authoriser's login and the port are the same for every slip and are worked
    // out once.
    if (dadosF && dadosF->PerRegisterCash && !PI::SemImpressora(naoFiscal) && !feitos.empty()) {
        const QString canceladoPor = PE::LoginDe(*db_, autorizou);
        const QString porta = PI::PortaLonga(Estacao("ECF_PORTACORTE"), naoFiscal);
        for (const PE::TExcluido& r : feitos) {
            bool vazio = false;
            const QByteArray bytes =
                PI::BytesLongos(PI::LinhasLongas(PI::Longo(estacao, Relogio(), r.Total, canceladoPor)),
                                Estacao("ECF_IMPRESSORA"), &vazio);
            QString erro;
            if (!PI::ImprimeLongo(bytes, porta, vazio, erro)) {
                ExcAviso(QString::fromUtf8(PI::MsgNaoImpresso) + erro);
                // Unlike the short slip, the first failure ends the printing, which avoids
                // repeating the same warning for each remaining document. The exclusions stand.
                break;
            }
            if (gaveta && principalF) principalF->Timer1->SetEnabled(true);
        }
    }
    ExecutaPesquisa();
    suiDBGrid1->SetEnabled(true);
    pnlBotoes->SetEnabled(true);
    // The focus can move on only now: a disabled control cannot take it, so this must come after
    // the grid and the buttons are enabled again.
    if (QWidget* foco = QApplication::focusWidget()) ::SelectNext(foco);
    HideWait();
    if (modo == TModo::Hotel) AtualizarUnidades();
    if (!falha.isEmpty()) MessageDlg(falha, mtError, {mbOK});
}
