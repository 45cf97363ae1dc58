#pragma once
// The sale document screen as the dialogs and programs around it reach it, without the form's
// header: the datasets, flags and calls they use, each named as the form's member it answers.

#include <QString>
#include <QStringList>

class TButton;
class TDataSource;
class TEdit;
class TQuery;
class TTable;
class TcadVendaF;
namespace ImportaItens {
struct TNFe;
}

// The screen open now, if any.
extern TcadVendaF* cadVendaF;

namespace CadVendaAcesso {

// The header (VENDA), its lines (VENDAITEM) and the details the satellites edit.
TTable* tbClientes(TcadVendaF& f);
TDataSource* dsClientes(TcadVendaF& f);
TTable* tbVendaItem(TcadVendaF& f);
TTable* tbParcelas(TcadVendaF& f);
TTable* tbColunas(TcadVendaF& f);
TTable* tbFrete(TcadVendaF& f);
TDataSource* dsFrete(TcadVendaF& f);
TTable* tbPecas(TcadVendaF& f);
TDataSource* dsPecas(TcadVendaF& f);
TTable* tbOdontoGrama(TcadVendaF& f);
// The document's customer and its edit.
TQuery* qryListaClientes(TcadVendaF& f);
TEdit* edtCliente(TcadVendaF& f);
// "Importar &Chave", "F2 - Novo", "F3  -  Alterar", "F5 - Cancelar".
TButton* btnImportarChave(TcadVendaF& f);
TButton* btnNovo(TcadVendaF& f);
TButton* btnAlterar(TcadVendaF& f);
TButton* btnCancelar(TcadVendaF& f);
// The screen edits a document already saved.
bool& AlterandoSalvo(TcadVendaF& f);
// How the screen was opened: as a sale, searching on show, back to the browser on close.
bool& AbertoComoVenda(TcadVendaF& f);
bool& PesquisarAoMostrar(TcadVendaF& f);
bool& VoltarAoNavegador(TcadVendaF& f);
// The line entry was opened from the dental chart.
bool& OdontoContinuar(TcadVendaF& f);
// The check-out print shows the lodging only.
bool& SomenteHospedagem(TcadVendaF& f);
// The quantities of lines still to be taken from stock.
const QStringList& QuantidadesPendentes(const TcadVendaF& f);
QString RamoAtividade(const TcadVendaF& f);
// The next paper invoice number.
int ProximoNumeroA1(TcadVendaF& f);
// The screen's own routines and handlers.
void SeguePecas(TcadVendaF& f);
void MostraUnificada(TcadVendaF& f, int notaFiscal);
void ImportaItens(TcadVendaF& f, ::ImportaItens::TNFe& nfe);
void CadastrarConta1Click(TcadVendaF& f);
void btnAlterarClick(TcadVendaF& f);
void Label1DblClick(TcadVendaF& f);
void tbClientesAfterScroll(TcadVendaF& f);
void DesabilitaTodos(TcadVendaF& f);
void TrocaLabel(TcadVendaF& f);
void ImprimeA4(TcadVendaF& f, bool duasVias, bool segundaSemValor, bool comoF8, bool daPesquisa = false);
// The form shown (and shown now).
bool isVisible(const TcadVendaF& f);
void Show(TcadVendaF& f);

} // namespace CadVendaAcesso

#include "sales/CadVendaBusy.h"
