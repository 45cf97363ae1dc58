#pragma once
// The document screen's line commands decided on plain values: what a line's post does when the
// line form is open, which line commands a document allows, what refuses a new line, when the
// missing tax regime is told, the access key typed for an import, the number edit's keys and a
// typed discount percentage.

#include <QChar>
#include <QString>

#include <optional>

namespace CadVendaItensRules {

// A line about to be posted: posted, sent back to the line form's save (which posts it with its own
// checks), or dropped (a line posted while the form's grid has the focus, or one without product or
// description).
enum class TAntesDeGravar { Grava, PressionaSalvar, Descarta };
struct TLinhaAoGravar {
    bool PeloForm = false; // the line form edits it (not an import)
    bool Salvando = false; // the form is saving
    QString BotaoSalvar;   // the form's save caption
    bool GradeComFoco = false;
    bool Ativa = false; // not cancelled
    bool SemProduto = false;
};
TAntesDeGravar AntesDeGravar(const TLinhaAoGravar& l);

// The line commands a document allows (open: it is being edited; lines: it has some; lineForm: the
// line form exists): a new line, a change of the current one, the others on the lines.
struct TComandos {
    bool Aberto = false, Incluir = false, Alterar = false, Excluir = false;
};
TComandos Comandos(bool open, bool lines, bool lineForm);

// A new line asked for: refused with a notice and the field to fill, or allowed (empty text).
struct TInclusao {
    bool VendedorObrigatorio = false; // EMPRESA_VENDEDOR_OBRIGATORIO
    bool FuncionarioHabilitado = false;
    QString Funcionario; // the employee edit's text
    QString Ramo;        // the company's line of business
    QString EntradaSaida, Orcamento;
    QString Retirada; // the pick-up date edit's text
};
struct TRecusa {
    QString Texto;
    bool NaRetirada = false; // the pick-up date takes the focus, else the employee
};
TRecusa RecusaInclusao(const TInclusao& in);

// The line form is not opened without the commissioned employee where the company asks who is
// paid and the commission panel shows (a hotel never asks).
bool FaltaComissionado(const QString& ramo, bool comissaoVisivel, bool perguntaQuemPagou, const QString& funcionario);

// The missing tax regime is told once a document (avisadoDe: the document last told; a document
// without a key is told every time).
bool AvisaRegime(int& avisadoDe, int document);

// The access key typed for an import, as its digits; none when blank or not a valid key.
std::optional<QString> ChaveImportacao(const QString& typed);

// The number edit takes digits, backspace and a paste (Ctrl+V); any other key is swallowed.
bool TeclaDoNumero(QChar key);

// A discount percentage typed above zero ("," or "." for decimals; anything else reads 0).
bool PercentualDigitado(const QString& text);

} // namespace CadVendaItensRules
