#pragma once
// zor7components: the button grid TZorArrayBtn and the colour picker Tzor7ColorPicker.
