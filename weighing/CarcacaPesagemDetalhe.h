#pragma once
// TF_CarcacaPesagemDetalhe: the record form of the carcass weighing list. It is never shown:
// the list uses it to delete its current weighing (the question, then the delete in one
// transaction) and to attempt an insert, which the list always refuses before the form would
// appear.
#include "forms/base/DetailGrid5.h"

namespace zempo {

class TF_CarcacaPesagemDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_CarcacaPesagemDetalhe(QWidget* parent = nullptr,
                                      const QString& name = "F_CarcacaPesagemDetalhe");
};

}  // namespace zempo
