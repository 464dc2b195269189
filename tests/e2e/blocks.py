"""Whether a picture scaled by a whole factor is sharp: shared by the GTK and Wine scaling tests."""


def blocks_not_uniform(picture, factor):
    """How many factor-by-factor blocks of picture (width, height, pixel(x, y)), from the top-left corner, hold
    more than one colour."""
    count = 0
    for top in range(0, picture.height - factor + 1, factor):
        for left in range(0, picture.width - factor + 1, factor):
            block = {picture.pixel(left + dx, top + dy) for dy in range(factor) for dx in range(factor)}
            count += len(block) > 1
    return count
