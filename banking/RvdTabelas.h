#pragma once
// The code tables of a bank layout, kept as data files (one per bank and layout part) inside the
// program: the occurrence codes of return files with their types and texts, the remittance
// movement codes and the reason texts by occurrence type. A lookup asks the part of the file's
// layout first and the bank's common part behind it; what the bank answers when neither has a
// row is the bank layout's rule, not the table's.
//
// A data file holds sections of rows, fields separated by "|", "#" starting a comment line:
//   [ocorrencias]             code | occurrence type | text
//   [remessa]                 code | occurrence type
//   [motivos: <type>]         code | text
// Fields are trimmed; a field in double quotes keeps the blanks at its ends.

#include "banking/RvdBoleto.h"
#include "banking/RvdOcorrencia.h"

#include <QList>
#include <QString>

#include <optional>

namespace rvd {

class TRvdTabelaBanco {
public:
    struct TOcorrencia {
        QString codigo;
        TRvdTipoOcorrencia tipo;
        QString texto;
    };
    struct TMotivo {
        QString codigo;
        QString texto;
    };
    // The rows of one data file, in file order.
    struct TParte {
        QString arquivo;
        QList<TOcorrencia> ocorrencias;
        QList<std::pair<QString, TRvdTipoOcorrencia>> remessa;
        QList<std::pair<TRvdTipoOcorrencia, QList<TMotivo>>> motivos;
    };

    // File names as QFile takes them (":/banking/..." for the built-in ones); an empty name is a
    // part without rows. Raises naming the file and line of a row that is not well formed, names
    // an unknown occurrence type or repeats a code of its section.
    TRvdTabelaBanco(const QString& comum, const QString& parte400, const QString& parte240);

    std::optional<TRvdTipoOcorrencia> TipoOcorrencia(TRvdLayoutRemessa layout, int codigo) const;
    // The code of the type's first row.
    std::optional<QString> CodigoOcorrencia(TRvdLayoutRemessa layout, const TRvdTipoOcorrencia& tipo) const;
    std::optional<QString> TextoOcorrencia(TRvdLayoutRemessa layout, const QString& codigo) const;
    std::optional<TRvdTipoOcorrencia> TipoRemessa(TRvdLayoutRemessa layout, int codigo) const;
    std::optional<QString> Motivo(TRvdLayoutRemessa layout, const TRvdTipoOcorrencia& tipo, int codigo) const;

    const TParte& Comum() const { return comum_; }
    const TParte& Parte(TRvdLayoutRemessa layout) const { return layout == c240 ? parte240_ : parte400_; }

    // "07 - Outros Motivos": the text of a reason that no table lists.
    static QString OutrosMotivos(int codigo);
    static QString OutrosMotivos(const QString& codigoLido);

private:
    TParte comum_, parte400_, parte240_;
};

} // namespace rvd
