#include "payables/TituloPagarDetalheSubformularios.h"
