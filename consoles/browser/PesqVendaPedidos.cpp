/*
 * Drives the single sales browser window by setting its public fields and then searching or
 * showing it. The small functions serve dialogs that already hold the browser, while
 * RegisterScreens binds screen names to handlers that get it from Browser(), which creates it on
 * first use. The fields persist between openings, so each entry sets or clears those it depends on
 * before the window is shown.
 */
#include "consoles/browser/PesqVendaPedidos.h"

#include "consoles/browser/pesqVendaU.h"
#include "core/DadosU.h"
#include "core/principalU.h"
#include "platform/data/DBTables.h"
#include "platform/vcl/StdCtrls.h"
#include "sales/SalesScreens.h"

namespace PesqVendaPedidos {

// Only marks what to open; the caller shows the window. The flag tells how CodigoAbrir is read, so
// the two are always written together.
void AbrirDocumento(TpesqVendaF& f, qint64 notaFiscal)
{
    f.CodigoAbrir = notaFiscal;
    f.CodigoEhCliente = false;
}

void AbrirCliente(TpesqVendaF& f, qint64 codigoCliente)
{
    f.CodigoAbrir = codigoCliente;
    f.CodigoEhCliente = true;
}

// The list stays in force as the filter; nothing is kept for RestaurarNotas here.
void ListarNotas(TpesqVendaF& f, const TNotasSalvas& pedido)
{
    f.NotasFiltro = pedido.Notas;
    f.SemAviso = true;
    f.ExecutaPesquisa();
}

void ListarNotaCriada(TpesqVendaF& f, TNotaCriada& pedido)
{
    // Must precede the overwrite. A second call with the same request before RestaurarNotas would
    // save the single number and lose the original list.
    pedido.NotasGuardadas = f.NotasFiltro;
    f.NotasFiltro = QString::number(pedido.NotaFiscal);
    f.ExecutaPesquisa();
}

// Needs the same request that went through ListarNotaCriada; a fresh one would put back an empty
// filter.
void RestaurarNotas(TpesqVendaF& f, const TNotaCriada& pedido)
{
    f.NotasFiltro = pedido.NotasGuardadas;
    f.ExecutaPesquisa();
}

TLinhaSelecionada LinhaSelecionada(TpesqVendaF& f)
{
    TLinhaSelecionada l;
    TQuery* q = f.qryLocaliza;
    // With no row, Existe stays false and the numbers 0, so callers test Existe first.
    if (!q->Active() || q->IsEmpty()) return l;
    // A null field converts to 0, so 0 also stands for a missing value in an existing row.
    auto num = [q](const char* n) { return q->FieldByName(QLatin1String(n))->Value().toLongLong(); };
    l.Existe = true;
    l.Referencia = num("REFERENCIA");
    l.Item = num("COD_VENDAITEM");
    l.Cliente = num("COD_CLIENTE");
    l.CodCombinada = num("VENDAITEM_CODCOMBINADA");
    l.Retirou1 = q->FieldByName(QStringLiteral("VENDAITEM_RETIROU1"))->AsString();
    return l;
}

namespace {

// The rental entry may delete and recreate the window, so the reference must not be kept across
// screen openings.
TpesqVendaF& Browser()
{
    if (!pesqVendaF) {
        pesqVendaF = new TpesqVendaF(nullptr);
        pesqVendaF->ClienteFiltro = -1;
    }
    return *pesqVendaF;
}

// Empty when the company data is not open or lacks the field, so comparisons with a business
// simply fail.
QString Business()
{
    if (!dadosF || !dadosF->qryEmpresa->Active()) return QString();
    TField* f = dadosF->qryEmpresa->FindField(QStringLiteral("EMPRESA_RAMOATIVIDADE"));
    return f ? f->AsString() : QString();
}

} // namespace

void RegisterScreens()
{
    PrincipalScreens::Register(QStringLiteral("TpesqVendaF.Create"), [](TprincipalF&) { Browser(); });
    // The sale screen's "F7 - Pesquisar", a stay's check-out and the rental deletion's return.
    PrincipalScreens::Register(QStringLiteral("TpesqVendaF"), [](TprincipalF& main) {
        TpesqVendaF& f = Browser();
        SalesScreens::TBrowserRequest& request = SalesScreens::BrowserRequest();
        if (!request.FromDocumentScreen) {
            f.Show();
            f.raise();
            return;
        }
        // Consumed at once, so that a later ordinary opening is not taken for one from the
        // document screen.
        request.FromDocumentScreen = false;
        // The browser is already showing a document, so its state is kept and no new search runs.
        if (main.BrowserOnDocument) {
            f.Ramo = QStringLiteral("SONFE");
            f.Show();
            return;
        }
        // Cleared beforehand, so that after the window closes it speaks of this opening only.
        f.VendaCarregada = false;
        f.CodigoAbrir = 0;
        f.ClienteFiltro = -1;
        f.SoNFe = true;
        if (request.ModeText == QLatin1String("SONFE")) f.Ramo = QStringLiteral("SONFE");
        // Read before the search below: the kinds are ticked only when nothing is listed, which
        // keeps the filters behind an existing list.
        const bool semLinha = !f.qryLocaliza->Active() || f.qryLocaliza->IsEmpty();
        if (request.TickAllKinds && semLinha) f.Filtros->MarcaStatus();
        f.ExecutaPesquisa();
        // ShowModal returns when the window closes, so the lines after it can read what was
        // picked.
        if (request.Modal) f.ShowModal();
        else f.Show();
        // Set again after showing, so the mode holds whatever the opening did to it.
        if (request.ModeText == QLatin1String("SONFE")) f.Ramo = QStringLiteral("SONFE");
        request.Picked = f.VendaCarregada && request.PickedKey >= 0;
    });
    // The main window's rental picture: a browser of its own kind, in the stand-alone state.
    PrincipalScreens::Register(QStringLiteral("TpesqVendaF.Locacao"), [](TprincipalF&) {
        if (dadosF) dadosF->ModoEstadia = false;
        if (!pesqVendaF || pesqVendaF->TipoJanela != QStringLiteral("LOCAÇÃO")) {
            delete pesqVendaF;
            // Browser() creates a window only when the pointer is null, so it is reset before the
            // call.
            pesqVendaF = nullptr;
            Browser().TipoJanela = QStringLiteral("LOCAÇÃO");
        }
        // The main window holds its stand-alone browser state around this call.
        pesqVendaF->CodigoAbrir = 0;
        pesqVendaF->Show();
    });
    // The receivables console's double click on a container company's receivable.
    PrincipalScreens::Register(QStringLiteral("TpesqVendaF.ContasReceber"), [](TprincipalF& main) {
        // A copy, so the values hold even if the shared request changes while the window opens.
        const SalesScreens::TBrowserConsoleRequest request = SalesScreens::BrowserConsoleRequest();
        TpesqVendaF& f = Browser();
        if (request.CustomerState) {
            AbrirCliente(f, request.Customer);
            f.Show();
            f.raise();
            return;
        }
        AbrirDocumento(f, request.Document);
        // Both marks are set before Show, so they are already in place while the window opens.
        f.DoContasReceber = true;
        main.BrowserOnDocument = true;
        f.Show();
    });
    PrincipalScreens::Register(QStringLiteral("TpesqVendaF.CheckIn"), [](TprincipalF&) {
        TpesqVendaF& f = Browser();
        f.CodigoAbrir = 0;
        // The button is tested only after the window is shown. Other businesses, or an unknown
        // one, get just the window.
        f.Show();
        // "Visualizar Check-in" ("Produtos" for rentals) belongs to the rental actions.
        if (Business() == QStringLiteral("CAÇAMBAS") && f.btnProdutos->Enabled() && f.btnProdutos->OnClick)
            f.btnProdutos->Click();
    });
}

} // namespace PesqVendaPedidos
